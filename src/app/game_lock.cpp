/*
 * Tries to lock the current data folder and passes the result on, empty when refused; the caller
 * must hold the lock while the game runs.
 */
#include "app/game_lock.hpp"

#include <iostream>

#include "persistence/data_folder.hpp"

namespace pinlock::app {

std::optional<RunLock> LockDataFolderForGame() {
  const std::filesystem::path folder = DataFolder::Path();
  auto lock = RunLock::TryTake(folder);
  if (!lock) {
    std::cerr << "pinlock is already running on the data folder " << folder.string()
              << "; close it first, or give another folder with --data-dir DIR\n";
  }
  return lock;
}

}  // namespace pinlock::app
