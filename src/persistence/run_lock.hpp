#pragma once

#include <filesystem>
#include <optional>

namespace pinlock {

// One game per data folder: the lock is held on "<folder>/pinlock.lock" for as long as the object lives
// and is let go by the system when the process ends, however it ends. The save tool does not take it; it
// shares the save through SQLite's own locking.
class RunLock {
 public:
  static constexpr const char* kFileName = "pinlock.lock";

  // The lock, or nothing when another process holds it. A lock file that cannot be written is locked
  // through a read-only handle. In a folder that cannot be written and holds no lock file, the lock is
  // given without being held (held() false): nothing of such a run can be kept, so there is nothing to
  // keep apart. Throws std::system_error when the lock file cannot be made or taken otherwise.
  [[nodiscard]] static std::optional<RunLock> TryTake(const std::filesystem::path& folder);

  // This process holds a data folder's run lock (it runs the game).
  [[nodiscard]] static bool HeldByThisProcess() noexcept;

  RunLock(RunLock&& other) noexcept;
  RunLock& operator=(RunLock&&) = delete;
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;
  ~RunLock();

  // False when the folder could not be written and no lock is held.
  [[nodiscard]] bool held() const noexcept { return fd_ >= 0; }

 private:
  explicit RunLock(int fd) noexcept : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace pinlock
