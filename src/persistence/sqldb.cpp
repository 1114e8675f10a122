/*
 * Keeps one shared SQLite connection, opened on first use, and swaps it for a database in memory
 * when the save file cannot be opened, is read-only or refuses a write. The static accessors look
 * up the scene's instance and go through instanceManager(); a store's failed write arrives through
 * the fallback at CarryOnInMemory. Both routes end in GoUnsaved, which replaces the connection
 * before raising the unsaved flag. With m_memoryWhenUnavailable off, an open error is rethrown and
 * the fallback returns null.
 */
#include "persistence/sqldb.hpp"

#include <stdexcept>
#include <utility>

#include "persistence/data_folder.hpp"
#include "persistence/save_database.hpp"

namespace pinlock {

std::filesystem::path SQLDB::File() const { return m_file.empty() ? DataFolder::Path() / "save.db" : m_file; }

std::shared_ptr<SqlConnection> SQLDB::instanceManager() {
  if (instanceManager_) return instanceManager_;
  const std::filesystem::path file = File();
  try {
    instanceManager_ = OpenSaveDatabase(file, m_readOnly ? SaveAccess::ReadOnly : SaveAccess::ReadWrite);
  } catch (const std::exception& error) {
    if (!m_memoryWhenUnavailable) throw;
    GoUnsaved(nullptr, "cannot open the save " + file.string() + " (" + error.what() + ")");
    return instanceManager_;
  }
  // Found out now rather than at the first win, so the player knows before playing.
  if (m_memoryWhenUnavailable && instanceManager_->IsReadOnly()) {
    GoUnsaved(std::exchange(instanceManager_, nullptr), "the save " + file.string() + " is read-only");
  }
  return instanceManager_;
}

std::shared_ptr<SqlConnection> SQLDB::CarryOnInMemory(const SqlError& error) {
  if (!m_memoryWhenUnavailable) return nullptr;
  // Only the first failure switches: making another copy on a later one would split the stores
  // over separate databases.
  if (!isUnsaved()) GoUnsaved(std::exchange(instanceManager_, nullptr), std::string("a write failed: ") + error.what());
  return instanceManager_;
}

DocumentDB::WriteFallback SQLDB::WriteFallback() {
  return [](const SqlError& error) -> std::shared_ptr<SqlConnection> {
    SQLDB* sql = Instance();
    return sql != nullptr ? sql->CarryOnInMemory(error) : nullptr;
  };
}

void SQLDB::GoUnsaved(std::shared_ptr<SqlConnection> file, const std::string& why) {
  if (l.e()) l._e(why + "; this run goes on without saving");
  instanceManager_.reset();
  if (file) {
    try {
      instanceManager_ = file->CopyToMemory();
    } catch (const SqlError& copyError) {
      if (l.e()) l._e(std::string("the save cannot be read either, this run starts afresh: ") + copyError.what());
    }
  }
  if (!instanceManager_) instanceManager_ = SqlConnection::OpenMemory();
  // Raised last, so a subscriber asking for the connection already gets the one in memory.
  unsaved_.OnNext(true);
}

std::shared_ptr<SqlConnection> SQLDB::sharedManager() {
  SQLDB* instance = Instance();
  if (instance == nullptr) throw std::runtime_error("no SQLDB in the scene: the stores of record need one");
  return instance->instanceManager();
}

SqlConnection& SQLDB::manager() { return *sharedManager(); }

}  // namespace pinlock
