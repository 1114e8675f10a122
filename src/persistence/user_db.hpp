#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene_singleton.hpp"
#include "persistence/document_db.hpp"
#include "persistence/persistence_settings.hpp"

namespace pinlock {

// The user store: every value the player's progress produces (level, coins, hats, animals, settings,
// gift progress), read and written through typed accessors over `db()`. Needs an SQLDB in the scene.
class UserDB : public engine::SceneSingleton<UserDB> {
 public:
  class Engine : public DocumentDB {
   public:
    static constexpr std::int32_t GROUP_ID_CONFIG_DB = 2;
    // With the settings' user cipher key and changer and this device's identifier.
    explicit Engine(std::shared_ptr<SqlConnection> connection);
    Engine(std::shared_ptr<SqlConnection> connection, const PersistenceSettings& settings, std::string_view deviceId);
  };

  // The store, made on the first call (which makes sure the table exists), the same object after.
  // Throws DataFileError, SqlError, or std::runtime_error when the scene has no SQLDB.
  [[nodiscard]] Engine& db();

 protected:
  void SingletonDestroy() override { _db.reset(); }

 private:
  std::unique_ptr<Engine> _db;
};

}  // namespace pinlock
