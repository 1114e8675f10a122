#pragma once

#include <filesystem>
#include <memory>

#include "engine/rx/subject.hpp"
#include "engine/scene_singleton.hpp"
#include "log/nbl.hpp"
#include "persistence/document_db.hpp"
#include "persistence/errors.hpp"
#include "persistence/sql.hpp"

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
  // Open an existing save only to read it (the save tool's reading commands): a missing save is an
  // error, and nothing is made or repaired.
  bool m_readOnly = false;

  // The instance's connection. Throws std::runtime_error when the scene has no SQLDB.
  [[nodiscard]] static SqlConnection& manager();
  [[nodiscard]] static std::shared_ptr<SqlConnection> sharedManager();

  // The connection, opened on the first call.
  [[nodiscard]] std::shared_ptr<SqlConnection> instanceManager();
  // The file this instance opens.
  [[nodiscard]] std::filesystem::path File() const;

  // True once this run's progress no longer reaches the save file: it could not be opened, is
  // read-only, or refused a write. The run goes on in memory; the player is told once.
  [[nodiscard]] bool isUnsaved() const { return unsaved_.Value(); }
  // The same as a stream that replays its latest value.
  [[nodiscard]] engine::Observable<bool> unsaved() const { return unsaved_.AsObservable(); }
  // For a store whose write failed: the run moves to a copy in memory of what the save holds, and
  // that connection is returned; null (the error goes through) when m_memoryWhenUnavailable is off.
  [[nodiscard]] std::shared_ptr<SqlConnection> CarryOnInMemory(const SqlError& error);
  // The stores' write fallback: CarryOnInMemory on the scene's SQLDB at the time of the failure.
  [[nodiscard]] static DocumentDB::WriteFallback WriteFallback();
  // A store of record over the scene's connection, with the write fallback; when its table cannot
  // be made there, over the connection CarryOnInMemory hands out.
  template <class Store>
  [[nodiscard]] static std::unique_ptr<Store> OpenStore();

 protected:
  void SingletonDestroy() override { instanceManager_.reset(); }

 private:
  void GoUnsaved(std::shared_ptr<SqlConnection> file, const std::string& why);

  Nbl& l = Nbl::Get("SQLDB");
  std::shared_ptr<SqlConnection> instanceManager_;
  engine::BehaviorSubject<bool> unsaved_{false};
};

template <class Store>
std::unique_ptr<Store> SQLDB::OpenStore() {
  std::unique_ptr<Store> store;
  try {
    store = std::make_unique<Store>(sharedManager());
  } catch (const SqlError& error) {
    SQLDB* sql = Instance();
    std::shared_ptr<SqlConnection> memory = sql != nullptr ? sql->CarryOnInMemory(error) : nullptr;
    if (!memory) throw;
    store = std::make_unique<Store>(std::move(memory));
  }
  store->SetWriteFallback(WriteFallback());
  return store;
}

}  // namespace pinlock
