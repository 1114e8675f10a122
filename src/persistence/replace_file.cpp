/*
 * Writes the content under a hidden temporary name and renames it onto the target as the last
 * step. The temporary file sits in the target's own folder because rename cannot cross file
 * systems.
 */
#include "persistence/replace_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace pinlock {
namespace {

[[noreturn]] void Fail(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      // A signal interrupted the call before anything was written, so the same bytes are tried
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    // write may take less than it was given: 4 of 10 bytes written leaves 6 for the next round.
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

void ReplaceFile(const std::filesystem::path& file, std::string_view content) {
  struct stat existing {};
  // lstat looks at a link itself, not at its target. A missing file makes it fail, which lets a
  // first write through.
  if (::lstat(file.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    Fail(EEXIST, "cannot replace " + file.string() + ": it is not a regular file");
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  // mkstemp creates the file with O_EXCL under a fresh name, mode 0600.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) Fail(errno, "cannot write a temporary file beside " + file.string());
  const bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  // Saved now, because close and unlink can overwrite errno.
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!ok || !closed) {
    ::unlink(temporary.c_str());
    Fail(ok ? EIO : writeError, "cannot write " + file.string());
  }
  // The game's files are readable by their owner's other tools, as files written without it would be.
  ::chmod(temporary.c_str(), 0644);
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temporary.c_str());
    Fail(renameError, "cannot replace " + file.string());
  }
}

}  // namespace pinlock
