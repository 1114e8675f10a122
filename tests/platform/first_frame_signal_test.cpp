#include "platform/first_frame_signal.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Taken while this program's statics are made: after the process started, before any test runs.
const Clock::time_point kStatics = Clock::now();

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The count starts when the system started the process, so it is at least the time since the statics and
// at most that plus loading the program (a wrong field of the system's record would be off by hours).
TEST(SecondsSinceProcessStart, CountsFromTheStartOfThisProcess) {
#ifdef __linux__
  const double before = SecondsSince(kStatics);
  const auto seconds = platform::SecondsSinceProcessStart();
  const double after = SecondsSince(kStatics);
  ASSERT_TRUE(seconds.has_value());
  EXPECT_GE(*seconds, before);
  EXPECT_LE(*seconds, after + 10.0);
  const auto later = platform::SecondsSinceProcessStart();
  ASSERT_TRUE(later.has_value());
  EXPECT_GE(*later, *seconds);
#else
  GTEST_SKIP() << "the system does not say when a process started";
#endif
}

}  // namespace
