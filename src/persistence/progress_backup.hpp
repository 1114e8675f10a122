#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "persistence/save_export.hpp"
#include "persistence/user_db.hpp"

namespace pinlock {

// The player's progress as one file that any install of the game reads back: every row of the user store
// (level, coins, items, statistics, daily record, settings) in the save tool's export format. The rows stay
// encrypted under the game's user cipher key, which every install shares, and the file's HMAC-SHA256 is keyed
// by the same key, so a hand-edited file is refused; the device-bound row hashes are left out and made anew
// by the install that restores it, which is what lets the file move between devices.

struct ProgressBackup {
  std::string text;
  std::size_t rows = 0;
  // Rows left out: their hash fails (changed outside the game) or they do not decrypt (damaged).
  std::size_t untrusted = 0;
  std::size_t damaged = 0;
};

[[nodiscard]] ProgressBackup WriteProgressBackup(UserDB::Engine& users);

// Reads and checks a backup in full: its format, version and check, and that every row decrypts with the
// user store's cipher and fits what the store keeps. Nothing is opened or written. SaveExportError says
// what is wrong.
[[nodiscard]] SaveExport CheckProgressBackup(std::string_view text);
[[nodiscard]] SaveExport CheckProgressBackup(std::istream& in);

// The store becomes the backup's rows, in one synced transaction: all of them, or nothing when a write fails.
void ReplaceProgress(UserDB::Engine& users, const SaveExport& backup);

}  // namespace pinlock
