#pragma once

#include <optional>
#include <string>

#include "persistence/sql.hpp"

namespace pinlock {

// The table that names a save: one random id, made when the save is first opened for writing.
void CreateIdentity(SqlConnection& connection);

// From now on, the first commit of each new journal this connection writes is followed at once by one that
// counts in the identity table, so a journal carries the page with its save's id, and a journal from another
// save carries that save's id instead. Drops the triggers with which older saves counted every write.
void StampEveryJournal(SqlConnection& connection);

// The save's id, or nothing when it has none yet (or cannot be read).
[[nodiscard]] std::optional<std::string> SaveIdentity(SqlConnection& connection) noexcept;

// Throws SqlError(SQLITE_CORRUPT) when the file holds a "Document" that is not the game's table: another
// kind of object, other column names (they are read by name), types or key. No table yet is fine.
void VerifyDocumentShape(SqlConnection& connection);

}  // namespace pinlock
