#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "persistence/sql.hpp"

namespace pinlock {

enum class SaveAccess {
  ReadWrite,  // the game and the tool's writing commands: made when missing, repaired when damaged
  ReadOnly,   // the tool's reading commands: the save must exist; it is never written, made or repaired
};

// Opens the save file so that an acknowledged write survives the process being killed or the machine
// losing power: write-ahead log, synchronous=FULL (each commit syncs the log).
// Only the save itself is opened (RefuseWhatIsNotTheSave). A file that SQLite cannot read as a database
// is moved aside, with its journal files, as "<name>.corrupt-<UTC time>" (nothing is deleted), the error
// is logged with the file's name, and a fresh save is started. A save in a folder that cannot be written
// is read as it is, with its journal (read from a private copy of both, since SQLite cannot make the
// journal's index there). Other failures (no permission, not a file) throw SqlError; with ReadOnly a missing
// or damaged save does too.
[[nodiscard]] std::shared_ptr<SqlConnection> OpenSaveDatabase(const std::filesystem::path& file,
                                                              SaveAccess access = SaveAccess::ReadWrite);

// The time now as it appears in the names of files moved aside: "20240131T235959Z" (UTC).
[[nodiscard]] std::string UtcFileStamp();

// Where a damaged file is moved: "<file>.corrupt-20240131T235959Z", with "-2", "-3", ... when taken.
[[nodiscard]] std::filesystem::path CorruptSaveName(const std::filesystem::path& file);

}  // namespace pinlock
