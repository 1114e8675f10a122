#pragma once

#include <filesystem>

namespace pinlock {

// Only the player's save is ever opened: "save.db" and its journals ("-wal", "-shm", "-journal") must
// each be a regular file or absent. A symbolic link, a named pipe, a socket or a device in the place of
// one would lead SQLite into another database, or hang it. When `moveAside` is set such an entry is
// renamed (the entry only, never what it points to): the save as a damaged one ("<save>.corrupt-<UTC
// time>", its journals with it) and a journal as a foreign one ("<journal>.foreign-<UTC time>"), with
// an error logged that names it. Otherwise, or when it cannot be moved (a folder in its place, a folder
// that cannot be written), throws SqlError (SQLITE_CANTOPEN) naming it.
void RefuseWhatIsNotTheSave(const std::filesystem::path& save, bool moveAside);

}  // namespace pinlock
