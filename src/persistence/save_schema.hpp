#pragma once

#include <optional>
#include <string>

#include "persistence/sql.hpp"

namespace pinlock {

// The table that names a save: one random id, made when the save is first opened for writing.
inline constexpr const char* kCreateIdentity = "CREATE TABLE IF NOT EXISTS SaveIdentity (id TEXT NOT NULL)";

// The save's id, or nothing when it has none yet (or cannot be read).
[[nodiscard]] std::optional<std::string> SaveIdentity(SqlConnection& connection) noexcept;

// Throws SqlError(SQLITE_CORRUPT) when the file holds a "Document" that is not the game's table: another
// kind of object, other column names (they are read by name), types or key. No table yet is fine.
void VerifyDocumentShape(SqlConnection& connection);

}  // namespace pinlock
