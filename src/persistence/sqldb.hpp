#pragma once

#include <filesystem>
#include <memory>

#include "engine/scene_singleton.hpp"
#include "persistence/sql.hpp"
#include "services/nbl.hpp"

namespace pinlock {

// The scene's SQLite connection: every store of record runs its statements on it. The save file is
// opened on first use (see OpenSaveDatabase for durability and damaged files).
class SQLDB : public engine::SceneSingleton<SQLDB> {
 public:
  // Scene settings.
  // The database file; empty: "save.db" in the data folder.
  std::filesystem::path m_file;
  // When the file cannot be opened at all (no permission, not a file), log the error and keep the
  // game going on a database in memory; the save tool turns this off to fail instead.
  bool m_memoryWhenUnavailable = true;

  // The instance's connection. Throws std::runtime_error when the scene has no SQLDB.
  [[nodiscard]] static SqlConnection& manager();
  [[nodiscard]] static std::shared_ptr<SqlConnection> sharedManager();

  // The connection, opened on the first call.
  [[nodiscard]] std::shared_ptr<SqlConnection> instanceManager();
  // The file this instance opens.
  [[nodiscard]] std::filesystem::path File() const;

 protected:
  void SingletonDestroy() override { instanceManager_.reset(); }

 private:
  Nbl& l = Nbl::Get("SQLDB");
  std::shared_ptr<SqlConnection> instanceManager_;
};

}  // namespace pinlock
