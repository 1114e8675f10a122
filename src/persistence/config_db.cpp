/*
 * Configuration is assembled lazily in layers: the decrypted local text, the table's store, and a
 * view made from both. Asking for the view builds whichever layers are still absent, and each is
 * kept until SingletonDestroy. The local text and the table's store use separate cipher keys from
 * the settings.
 */
#include "persistence/config_db.hpp"

#include "persistence/device_id.hpp"
#include "persistence/hash_key_for_device.hpp"
#include "persistence/sqldb.hpp"

namespace pinlock {

ConfigDB::Engine::Engine(std::shared_ptr<SqlConnection> connection, const PersistenceSettings& settings,
                         std::string_view deviceId)
    : DocumentDB(std::move(connection), GROUP_ID_CONFIG_DB,
                 HashKeyForDevice::GetHash(settings.configChanger, settings.secret, deviceId),
                 std::make_unique<NbAESStringCrypto>(settings.configCipherKey)) {}

ConfigDB::Engine::Engine(std::shared_ptr<SqlConnection> connection)
    : Engine(std::move(connection), PersistenceSettings::Current(),
             DeviceId::Get(PersistenceSettings::Current().deviceAppId)) {}

ConfigDB::ConfigDB()
    : m_crypto(std::make_unique<NbAESStringCrypto>(PersistenceSettings::Current().localConfigCipherKey)) {}

IDocumentDAGet& ConfigDB::ConfigLocal() {
  // If decrypting or parsing throws, the pointer stays null and the next call tries again. Once
  // made, the dictionary is kept, so later changes to `m_local` go unseen until it is reset.
  if (!m_configLocal) {
    const std::string json = m_crypto->Decrypt(m_local);
    m_configLocal = std::make_unique<DocumentDic>(std::string_view(json));
  }
  return *m_configLocal;
}

ConfigDB::Engine& ConfigDB::db() {
  if (!_db) _db = SQLDB::OpenStore<Engine>();
  return *_db;
}

IDocumentDAGet& ConfigDB::ConfigDic() {
  if (!m_configDic) m_configDic = std::make_unique<DocumentOverrideDic>(db(), ConfigLocal());
  return *m_configDic;
}

TextDictionary ConfigDB::ToDicStringString(std::string_view s) {
  if (auto parsed = ParseJson(s); parsed && parsed->is_object())
    return DocumentDic::ToDicStringString(parsed->get_ptr<const Dictionary*>());
  return {};
}

void ConfigDB::SingletonDestroy() {
  // The view was made from the other two, so it goes first.
  m_configDic.reset();
  m_configLocal.reset();
  _db.reset();
}

}  // namespace pinlock
