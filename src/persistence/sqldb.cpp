#include "persistence/sqldb.hpp"

#include <stdexcept>

#include "persistence/data_folder.hpp"
#include "persistence/save_database.hpp"

namespace pinlock {

std::filesystem::path SQLDB::File() const { return m_file.empty() ? DataFolder::Path() / "save.db" : m_file; }

std::shared_ptr<SqlConnection> SQLDB::instanceManager() {
  if (instanceManager_) return instanceManager_;
  const std::filesystem::path file = File();
  try {
    instanceManager_ = OpenSaveDatabase(file);
  } catch (const std::exception& error) {
    if (!m_memoryWhenUnavailable) throw;
    if (l.e()) l._e("cannot open the save " + file.string() + " (" + error.what() + "); this run is not saved");
    instanceManager_ = SqlConnection::OpenMemory();
  }
  return instanceManager_;
}

std::shared_ptr<SqlConnection> SQLDB::sharedManager() {
  SQLDB* instance = Instance();
  if (instance == nullptr) throw std::runtime_error("no SQLDB in the scene: the stores of record need one");
  return instance->instanceManager();
}

SqlConnection& SQLDB::manager() { return *sharedManager(); }

}  // namespace pinlock
