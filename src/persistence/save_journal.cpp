#include "persistence/save_journal.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "log/nbl.hpp"
#include "persistence/run_lock.hpp"
#include "persistence/save_database.hpp"
#include "persistence/save_schema.hpp"
#include "persistence/sql.hpp"

namespace pinlock {
namespace {

// The scratch copies of a check are made in this one folder beside the save, and nowhere else.
constexpr const char* kScratchFolder = ".journal-check";

// Held alone while the journal is checked, unless this process runs the game (which holds the run lock
// alone already); nothing when another process holds the run lock, a game or a check. Whoever holds it
// alone may clear what a check killed on the way left behind: nobody else is checking.
class CheckLock {
 public:
  explicit CheckLock(const std::filesystem::path& folder) {
    if (RunLock::HeldByThisProcess()) {
      held_ = true;
      return;
    }
    fd_ = ::open((folder / RunLock::kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~CheckLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  CheckLock(const CheckLock&) = delete;
  CheckLock& operator=(const CheckLock&) = delete;
  [[nodiscard]] bool held() const noexcept { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

// Removes the scratch folder and those of older versions (".journal-check-XXXXXX"), which a kill in the
// middle of a check leaves: each holds whole copies of the save.
void ClearScratch(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::remove_all(folder / kScratchFolder, error);
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().filename().string().starts_with(std::string(kScratchFolder) + "-")) {
      std::error_code ignored;
      std::filesystem::remove_all(it->path(), ignored);
    }
  }
}

// The scratch folder, emptied when the check ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::filesystem::path& beside) : path_(beside / kScratchFolder) {
    std::error_code error;
    if (!std::filesystem::create_directory(path_, error)) path_.clear();
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }

 private:
  std::filesystem::path path_;
};

struct Replayed {
  bool intact = false;
  std::optional<std::string> identity;
};

Replayed Open(const std::filesystem::path& file) {
  Replayed result;
  try {
    auto connection = SqlConnection::Open(file);
    const auto answer = connection->QueryText("PRAGMA integrity_check(1)");
    result.intact = answer && *answer == "ok";
    result.identity = SaveIdentity(*connection);
  } catch (const std::exception&) {
    // Also resets a copy that passed the integrity check but whose identity could not be read.
    result.intact = false;
  }
  return result;
}

}  // namespace

void SetForeignJournalAside(const std::filesystem::path& save) {
  const std::filesystem::path journal = save.string() + "-wal";
  const std::filesystem::path folder = save.has_parent_path() ? save.parent_path() : std::filesystem::path(".");
  std::error_code error;
  if (!std::filesystem::is_regular_file(save, error)) return;
  const CheckLock lock(folder);
  if (!lock.held()) return;
  ClearScratch(folder);
  if (std::filesystem::file_size(journal, error) == 0 || error) return;
  const ScratchFolder scratch(folder);
  if (scratch.path().empty()) return;
  const auto alone = scratch.path() / "alone.db";
  const auto replayed = scratch.path() / "replayed.db";
  std::filesystem::copy_file(save, alone, error);
  if (!error) std::filesystem::copy_file(save, replayed, error);
  if (!error) std::filesystem::copy_file(journal, replayed.string() + "-wal", error);
  if (error) return;  // no room for the copies: the save opens as SQLite has it
  const Replayed own = Open(alone);
  // A save damaged itself is moved aside with its journal when it is opened.
  if (!own.intact) return;
  const Replayed withJournal = Open(replayed);
  const bool foreign = !withJournal.intact || (own.identity && withJournal.identity != own.identity);
  if (!foreign) return;
  const std::string stamp = UtcFileStamp();
  const std::filesystem::path journalAside = journal.string() + ".foreign-" + stamp;
  std::filesystem::rename(journal, journalAside, error);
  if (error) return;  // another process moved it first
  const std::filesystem::path index = save.string() + "-shm";
  if (std::filesystem::exists(index, error))
    std::filesystem::rename(index, index.string() + ".foreign-" + stamp, error);
  Nbl& l = Nbl::Get("SQLDB");
  if (l.e())
    l._e("the journal beside the save " + save.string() + " is not its own (" +
         (withJournal.intact ? "it belongs to another save" : "replayed, it damages the save") + "); moved aside as " +
         journalAside.string() + ", the save is kept as it was");
}

}  // namespace pinlock
