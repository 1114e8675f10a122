#pragma once

#include <optional>
#include <string>

#include "persistence/sql.hpp"

namespace pinlock {

// The table that names a save: one random id, made when the save is first opened for writing. Every change
// to "Document" also counts in it (triggers), so every transaction in the save's journal carries the page
// with the save's id, and a journal from another save carries that save's id instead.
void CreateIdentity(SqlConnection& connection);

// The save's id, or nothing when it has none yet (or cannot be read).
[[nodiscard]] std::optional<std::string> SaveIdentity(SqlConnection& connection) noexcept;

// Throws SqlError(SQLITE_CORRUPT) when the file holds a "Document" that is not the game's table: another
// kind of object, other column names (they are read by name), types or key. No table yet is fine.
void VerifyDocumentShape(SqlConnection& connection);

}  // namespace pinlock
