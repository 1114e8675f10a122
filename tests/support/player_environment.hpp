#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "persistence/data_folder.hpp"
#include "support/temp_dir.hpp"

namespace testing_support {

// What a run of the game finds on a player's machine: the shipped designer data, a fresh data
// folder of its own and a fixed device id, all put back when it goes. Declare it before the world
// that uses it, so the world goes first.
class PlayerEnvironment {
 public:
  explicit PlayerEnvironment(const std::string& deviceId) {
    pinlock::SetAssetsFolderDefault(PINLOCK_SOURCE_DATA_DIR);
    pinlock::DataFolder::Set(dir_.path());
    ::setenv("PINLOCK_DEVICE_ID", deviceId.c_str(), 1);
  }
  ~PlayerEnvironment() {
    pinlock::DataFolder::Reset();
    ::unsetenv("PINLOCK_DEVICE_ID");
  }
  PlayerEnvironment(const PlayerEnvironment&) = delete;
  PlayerEnvironment& operator=(const PlayerEnvironment&) = delete;

  [[nodiscard]] const std::filesystem::path& dataFolder() const noexcept { return dir_.path(); }

 private:
  TempDir dir_;
};

}  // namespace testing_support
