/*
 * Looks at the save and its three journal names with lstat and decides from the kind of entry
 * found whether opening may go on. Stranger names what stands in the way, Refuse turns that into
 * the exception, and MoveEntry with Report does the moving and logging. Journals are dealt with
 * before the save itself, so a refused journal stops the call while the save is still in place.
 */
#include "persistence/save_files.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "log/nbl.hpp"
#include "persistence/errors.hpp"
#include "persistence/save_database.hpp"

namespace pinlock {
namespace {

constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// What stands at the path when it is not a regular file, or nothing when it is one or there is none.
std::optional<std::string> Stranger(const std::filesystem::path& path) {
  struct stat info {};
  // lstat describes the entry itself, where stat would follow a link and report its target as a
  // regular file. A dangling link is therefore still found.
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw SqlError(SQLITE_CANTOPEN, path.string() + " cannot be looked at: " + std::strerror(errno));
  }
  if (S_ISREG(info.st_mode)) return std::nullopt;
  if (S_ISLNK(info.st_mode)) return "a symbolic link";
  if (S_ISFIFO(info.st_mode)) return "a named pipe";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  if (S_ISDIR(info.st_mode)) return "a folder";
  return "not a regular file";
}

[[noreturn]] void Refuse(const std::filesystem::path& path, const std::string& what, const std::string& why) {
  throw SqlError(SQLITE_CANTOPEN, path.string() + " is " + what + ", not a file of the save; it is not opened" + why);
}

// Renames the entry itself; false when it cannot be (a folder that cannot be written).
bool MoveEntry(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return !error;
}

void Report(const std::filesystem::path& path, const std::string& what, const std::filesystem::path& aside,
            const char* then) {
  Nbl& l = Nbl::Get("SQLDB");
  if (l.e()) l._e(path.string() + " is " + what + ", not a file of the save; moved aside as " + aside.string() + then);
}

}  // namespace

void RefuseWhatIsNotTheSave(const std::filesystem::path& save, bool moveAside) {
  for (const char* suffix : kJournalSuffixes) {
    const std::filesystem::path journal = save.string() + suffix;
    const auto what = Stranger(journal);
    if (!what) continue;
    // A folder stops the call even with moveAside set; the comparison relies on the exact text
    // Stranger returns for one.
    if (!moveAside || *what == "a folder") Refuse(journal, *what, "");
    const std::filesystem::path aside = journal.string() + ".foreign-" + UtcFileStamp();
    if (!MoveEntry(journal, aside)) Refuse(journal, *what, " (it cannot be moved aside)");
    Report(journal, *what, aside, ", the save is kept");
  }
  const auto what = Stranger(save);
  if (!what) return;
  if (!moveAside || *what == "a folder") Refuse(save, *what, "");
  const std::filesystem::path aside = CorruptSaveName(save);
  if (!MoveEntry(save, aside)) Refuse(save, *what, " (it cannot be moved aside)");
  // Journals left beside it are not those of the fresh save that takes its place.
  for (const char* suffix : kJournalSuffixes) {
    const std::filesystem::path journal = save.string() + suffix;
    std::error_code error;
    // symlink_status does not follow links, and a missing journal is not a regular file, so it is
    // passed over. The suffix goes after the new name because SQLite finds a journal by appending
    // it to the database's name. A failed move is ignored.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(journal, error)))
      (void)MoveEntry(journal, aside.string() + suffix);
  }
  Report(save, *what, aside, ", starting with a fresh save");
}

}  // namespace pinlock
