#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "persistence/sql.hpp"

namespace pinlock {

// Opens the save file so that an acknowledged write survives the process being killed or the machine
// losing power: write-ahead log, synchronous=FULL (each commit syncs the log).
// A file that SQLite cannot read as a database is moved aside, with its journal files, as
// "<name>.corrupt-<UTC time>" (nothing is deleted), the error is logged with the file's name, and a
// fresh save is started. Other failures (no permission, not a file) throw SqlError.
[[nodiscard]] std::shared_ptr<SqlConnection> OpenSaveDatabase(const std::filesystem::path& file);

// The time now as it appears in the names of files moved aside: "20240131T235959Z" (UTC).
[[nodiscard]] std::string UtcFileStamp();

// Where a damaged file is moved: "<file>.corrupt-20240131T235959Z", with "-2", "-3", ... when taken.
[[nodiscard]] std::filesystem::path CorruptSaveName(const std::filesystem::path& file);

}  // namespace pinlock
