/*
 * Takes an exclusive, non-blocking flock on a file in the data folder and ties it to an object
 * that owns the descriptor. The process-wide count g_held goes up when a lock is taken and down
 * when its owner is destroyed, so HeldByThisProcess can answer without an object at hand.
 */
#include "persistence/run_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

namespace pinlock {
namespace {
std::atomic<int> g_held{0};

bool IsUnwritable(int error) noexcept { return error == EACCES || error == EROFS || error == EPERM; }

}  // namespace

bool RunLock::HeldByThisProcess() noexcept { return g_held.load() > 0; }

std::optional<RunLock> RunLock::TryTake(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0 && IsUnwritable(errno)) {
    // flock needs no write access: a read-only lock file still keeps a second game out.
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && (errno == ENOENT || IsUnwritable(errno))) return RunLock(-1);
  }
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot open the run lock " + file.string());
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may overwrite errno, so it is kept first.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return std::nullopt;
    throw std::system_error(error, std::generic_category(), "cannot take the run lock " + file.string());
  }
  ++g_held;
  return RunLock(fd);
}

// The moved-from lock is left with -1, so its destructor neither closes the descriptor nor lowers
// the count.
RunLock::RunLock(RunLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

RunLock::~RunLock() {
  if (fd_ < 0) return;
  ::close(fd_);
  --g_held;
}

}  // namespace pinlock
