/*
 * Builds the user store on first use: the short constructor fetches the current settings and this
 * device's identifier, and the long one turns them into the hash and the string cipher that
 * DocumentDB works with.
 */
#include "persistence/user_db.hpp"

#include "persistence/device_id.hpp"
#include "persistence/hash_key_for_device.hpp"
#include "persistence/sqldb.hpp"

namespace pinlock {

UserDB::Engine::Engine(std::shared_ptr<SqlConnection> connection, const PersistenceSettings& settings,
                       std::string_view deviceId)
    : DocumentDB(std::move(connection), GROUP_ID_CONFIG_DB,
                 HashKeyForDevice::GetHash(settings.userChanger, settings.secret, deviceId),
                 std::make_unique<NbAESStringCrypto>(settings.userCipherKey)) {}

UserDB::Engine::Engine(std::shared_ptr<SqlConnection> connection)
    : Engine(std::move(connection), PersistenceSettings::Current(),
             DeviceId::Get(PersistenceSettings::Current().deviceAppId)) {}

// If OpenStore throws, _db stays empty and the next call tries again.
UserDB::Engine& UserDB::db() {
  // A refused write moves the run to memory rather than losing the player's move.
  if (!_db) _db = SQLDB::OpenStore<Engine>();
  return *_db;
}

}  // namespace pinlock
