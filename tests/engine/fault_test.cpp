/*
 * Checks that a fault repeated without a break is logged once and then summed up as a count.
 */
#include "engine/fault.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/log_capture.hpp"

namespace {

using engine::Severity;

void Fail(const char* what) {
  engine::Guarded("Update", [&] { throw std::runtime_error(what); });
}

// A fault raised every frame is one line and a count, not a line a frame.
TEST(ReportFault, ARepeatedFaultIsLoggedOnceThenCounted) {
  const testing_support::LogCapture log;
  for (int frame = 0; frame < 1000; ++frame) Fail("save is malformed");
  EXPECT_EQ(log.Count(Severity::Error), 1u);
  Fail("another fault");
  // The first of the 1000 was logged, leaving 999; the count is written when a different fault
  // arrives.
  EXPECT_TRUE(log.Contains(Severity::Error, "repeated 999 more times: exception in Update: save is malformed"));
  EXPECT_TRUE(log.Contains(Severity::Error, "another fault"));
  engine::FlushRepeatedFaults();
  EXPECT_EQ(log.Count(Severity::Error), 3u) << "a fault seen once has no count";
  Fail("another fault");
  EXPECT_EQ(log.Count(Severity::Error), 4u) << "after a flush the same fault is news again";
  // Leaves no remembered fault behind for a later test.
  engine::FlushRepeatedFaults();
}

}  // namespace
