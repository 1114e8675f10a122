#pragma once

#include <optional>

#include "persistence/run_lock.hpp"

namespace pinlock::app {

// The data folder's run lock for a game (played or demonstrated), or nothing after telling the player on
// stderr that a game already runs on that folder.
[[nodiscard]] std::optional<RunLock> LockDataFolderForGame();

}  // namespace pinlock::app
