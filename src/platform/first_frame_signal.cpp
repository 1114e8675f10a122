#include "platform/first_frame_signal.hpp"

#include <fmt/format.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.hpp"

namespace platform {

std::optional<double> SecondsSinceProcessStart() {
#ifdef __linux__
  // The 22nd field of /proc/self/stat is the start in clock ticks after boot; the name before it, in
  // parentheses, may hold spaces, so fields are counted from its closing parenthesis.
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto name = stat.rfind(')');
  const long ticks = ::sysconf(_SC_CLK_TCK);
  timespec now{};
  if (name == std::string::npos || ticks <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
  std::istringstream fields(stat.substr(name + 1));
  std::string field;
  for (int i = 3; i < 22 && (fields >> field); ++i) {
  }
  unsigned long long start = 0;
  if (!(fields >> start)) return std::nullopt;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
         static_cast<double>(start) / static_cast<double>(ticks);
#else
  return std::nullopt;
#endif
}

void FirstFrameSignal::Shown() {
  if (said_) return;
  said_ = true;
  const auto seconds = SecondsSinceProcessStart();
  engine::Log::Info(seconds ? fmt::format("{}: {:.0f} ms after process start", kLine, *seconds * 1000.0)
                            : std::string(kLine));
}

}  // namespace platform
