// A test-only preload library: it kills the process at its Nth durable write (fsync or fdatasync),
// so a crash-consistency test can stop the real game at every write point in turn, the same way on
// every run. Never linked into the game.
//
//   PINLOCK_KILL_AT_SYNC=N   SIGKILL at the Nth sync, before it runs (what was written is kept by
//                            the system: the write itself is done, the game never learns it was)
//   PINLOCK_SYNC_LOG=FILE    appends "n size" for every sync, where size is the current size of
//   PINLOCK_SYNC_WATCH=FILE  this file (-1 while it does not exist)
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> syncs{0};

void Note() {
  const long n = ++syncs;
  if (const char* log = std::getenv("PINLOCK_SYNC_LOG")) {
    long long size = -1;
    struct stat st {};
    if (const char* watch = std::getenv("PINLOCK_SYNC_WATCH"); watch != nullptr && ::stat(watch, &st) == 0)
      size = static_cast<long long>(st.st_size);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%ld %lld\n", n, size);
    const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      (void)!::write(fd, line, static_cast<size_t>(length));
      ::close(fd);
    }
  }
  if (const char* at = std::getenv("PINLOCK_KILL_AT_SYNC"); at != nullptr && std::atol(at) == n)
    ::kill(::getpid(), SIGKILL);
}

using SyncFunction = int (*)(int);

SyncFunction Next(const char* name) { return reinterpret_cast<SyncFunction>(::dlsym(RTLD_NEXT, name)); }

}  // namespace

extern "C" int fsync(int fd) {
  Note();
  static const SyncFunction real = Next("fsync");
  return real(fd);
}

extern "C" int fdatasync(int fd) {
  Note();
  static const SyncFunction real = Next("fdatasync");
  return real(fd);
}
