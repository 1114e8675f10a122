#pragma once

#include <filesystem>

namespace pinlock {

// A write-ahead log beside the save that is not the save's own (copied from another save, or left by
// another program) would be replayed by SQLite over the player's progress. Before the save is opened, a
// journal found beside it is replayed on a copy first: it is the save's own when the copy passes the
// integrity check and keeps the save's identity (SaveIdentity). Otherwise the journal and its index are
// renamed "<save>-wal.foreign-<UTC time>" / "-shm.foreign-<UTC time>", the error is logged, and the save
// opens as it was at its last checkpoint. The copies are made in ".journal-check" beside the save and
// removed when the check ends; any that a kill left there are removed at the next opening. Skipped while
// another process holds the data folder's run lock (a running game's journal is its own; another check
// is under way).
void SetForeignJournalAside(const std::filesystem::path& save);

}  // namespace pinlock
