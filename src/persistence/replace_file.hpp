#pragma once

#include <filesystem>
#include <string_view>

namespace pinlock {

// Replaces `file` with `content` so that a reader sees the old file or the new one, never a part: the
// content goes to a temporary file beside it, created exclusively under a unique name (so two processes
// never share one, and a planted link is never followed), synced, then renamed over `file`.
// Refuses a `file` that exists and is not a regular file (a folder, a device, a link). Throws
// std::system_error naming the file; nothing is left behind on failure.
void ReplaceFile(const std::filesystem::path& file, std::string_view content);

}  // namespace pinlock
