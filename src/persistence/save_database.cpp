#include "persistence/save_database.hpp"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "log/nbl.hpp"
#include "persistence/errors.hpp"
#include "persistence/save_files.hpp"
#include "persistence/save_journal.hpp"
#include "persistence/save_schema.hpp"

namespace pinlock {
namespace {

// A read-only save or a journal mode that cannot be set changes what the player keeps: shown as warnings.
Nbl& Logger() {
  static Nbl& l = Nbl::SetLevel("SQLDB", Nbl::Level::warning);
  return l;
}

// Changing a fresh file to the write-ahead log needs it to itself for a moment, and SQLite answers "locked"
// at once instead of waiting: a second game or the save tool opening it at the same time waits here.
std::optional<std::string> SetWriteAheadLog(SqlConnection& connection) {
  constexpr int kAttempts = 500;  // 5 s, as long as the busy timeout of other statements
  for (int attempt = 1;; ++attempt) {
    try {
      return connection.QueryText("PRAGMA journal_mode=WAL");
    } catch (const SqlError& error) {
      if (error.code() != SQLITE_BUSY || attempt == kAttempts) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
}

// `file` is the save as the player knows it: the connection may be on a private copy of it.
void Configure(SqlConnection& connection, SaveAccess access, const std::filesystem::path& file) {
  if (connection.IsReadOnly()) {
    Nbl& l = Logger();
    if (access == SaveAccess::ReadWrite && l.w())
      l._w("save " + file.string() + " is read-only: writes will fail and nothing will be kept");
    // Reading checks that it is a database at all.
    (void)connection.QueryText("SELECT count(*) FROM sqlite_master");
    return;
  }
  const auto mode = SetWriteAheadLog(connection);
  if (!mode || *mode != "wal") {
    Nbl& l = Logger();
    if (l.w()) l._w("save " + file.string() + " stays in journal mode " + mode.value_or("?"));
  }
  connection.Execute("PRAGMA synchronous=FULL");
}

// Reads every page and checks every index against its table: a header that looks right over damaged
// pages, or an index page left stale, fails here rather than on a read in the middle of a game.
void Verify(SqlConnection& connection) {
  const auto answer = connection.QueryText("PRAGMA integrity_check(1)");
  if (answer && *answer != "ok") throw SqlError(SQLITE_CORRUPT, "database " + connection.name() + ": " + *answer);
  VerifyDocumentShape(connection);
}

bool IsDamage(const SqlError& error) { return error.code() == SQLITE_NOTADB || error.code() == SQLITE_CORRUPT; }

// Gives the save its identity the first time it is opened for writing, and brings it into the main file at
// once, so that a journal can later be matched against the file it belongs to.
void EnsureIdentity(SqlConnection& connection) {
  if (connection.IsReadOnly()) return;
  if (SaveIdentity(connection)) return;
  {
    SqlTransaction transaction(connection);
    CreateIdentity(connection);
    transaction.Commit();
  }
  (void)connection.QueryText("PRAGMA wal_checkpoint(TRUNCATE)");
}

// A save in write-ahead log mode can only be read where its index file can be made. In a folder that cannot
// be written it is read as an immutable file, unless a journal beside it holds its last commits: then both
// are copied to a private folder where SQLite can replay the journal, and read there.
enum class ReadOnlyWay { AsItIs, Immutable, PrivateCopy };

ReadOnlyWay HowToRead(SqlConnection& connection, const std::filesystem::path& file) {
  if (!connection.IsReadOnly()) return ReadOnlyWay::AsItIs;
  try {
    (void)connection.QueryText("SELECT count(*) FROM sqlite_master");
    return ReadOnlyWay::AsItIs;
  } catch (const SqlError& error) {
    if (error.code() != SQLITE_CANTOPEN) throw;
    std::error_code ignored;
    return std::filesystem::exists(file.string() + "-wal", ignored) ? ReadOnlyWay::PrivateCopy : ReadOnlyWay::Immutable;
  }
}

// The copy lives in the system's temporary folder and goes when the connection closes.
std::shared_ptr<SqlConnection> OpenPrivateCopy(const std::filesystem::path& file) {
  std::string folder = (std::filesystem::temp_directory_path() / "pinlock-save-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    throw SqlError(SQLITE_CANTOPEN, "database " + file.string() +
                                        ": cannot make a folder to read it with its journal: " + std::strerror(errno));
  }
  try {
    const std::filesystem::path copy = std::filesystem::path(folder) / file.filename();
    std::filesystem::copy_file(file, copy);
    std::filesystem::copy_file(file.string() + "-wal", copy.string() + "-wal");
    // A journal that is not the save's own is set aside on the copy, as it would be beside the save.
    SetForeignJournalAside(copy);
    auto connection = SqlConnection::Open(copy, SqlConnection::Access::ReadOnly);
    connection->RemoveWhenClosed(folder);
    return connection;
  } catch (const std::exception& error) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (dynamic_cast<const SqlError*>(&error) != nullptr) throw;
    throw SqlError(SQLITE_CANTOPEN,
                   "database " + file.string() + ": cannot copy it to read it with its journal: " + error.what());
  }
}

std::shared_ptr<SqlConnection> OpenChecked(const std::filesystem::path& file, SaveAccess access) {
  auto connection = SqlConnection::Open(
      file, access == SaveAccess::ReadOnly ? SqlConnection::Access::ReadOnly : SqlConnection::Access::ReadWrite);
  switch (HowToRead(*connection, file)) {
    case ReadOnlyWay::AsItIs:
      break;
    case ReadOnlyWay::Immutable:
      connection = SqlConnection::Open(file, SqlConnection::Access::Immutable);
      break;
    case ReadOnlyWay::PrivateCopy:
      connection = OpenPrivateCopy(file);
      break;
  }
  connection->KeepLogOnClose(true);
  Configure(*connection, access, file);
  Verify(*connection);
  connection->KeepLogOnClose(false);
  EnsureIdentity(*connection);
  if (!connection->IsReadOnly()) StampEveryJournal(*connection);
  return connection;
}

}  // namespace

std::string UtcFileStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

std::filesystem::path CorruptSaveName(const std::filesystem::path& file) {
  const std::string base = file.string() + ".corrupt-" + UtcFileStamp();
  std::filesystem::path aside = base;
  for (int n = 2; std::filesystem::exists(aside) || std::filesystem::exists(aside.string() + "-wal"); ++n) {
    aside = base + "-" + std::to_string(n);
  }
  return aside;
}

std::shared_ptr<SqlConnection> OpenSaveDatabase(const std::filesystem::path& file, SaveAccess access) {
  const bool readOnly = access == SaveAccess::ReadOnly;
  RefuseWhatIsNotTheSave(file, !readOnly);
  std::error_code missing;
  if (readOnly && !std::filesystem::exists(file, missing)) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    throw SqlError(SQLITE_CANTOPEN, "there is no save in " + folder.string() + " (no " + file.filename().string() +
                                        "); give the folder that holds it with --data-dir DIR");
  }
  if (!readOnly && file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  SetForeignJournalAside(file);
  try {
    return OpenChecked(file, access);
  } catch (const SqlError& error) {
    if (!IsDamage(error) || readOnly) throw;
    const std::filesystem::path aside = CorruptSaveName(file);
    std::filesystem::rename(file, aside);
    // The journal files belong to the damaged file; left here they would be applied to the fresh one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      const std::filesystem::path side = file.string() + suffix;
      if (std::filesystem::exists(side)) std::filesystem::rename(side, aside.string() + suffix);
    }
    Nbl& l = Logger();
    if (l.e())
      l._e("save " + file.string() + " is damaged (" + error.what() + "); moved aside as " + aside.string() +
           ", starting with a fresh save");
  }
  return OpenChecked(file, access);
}

}  // namespace pinlock
