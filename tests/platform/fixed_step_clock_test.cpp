#include "platform/web/fixed_step_clock.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

constexpr double kStep = 1.0 / 60.0;

struct Case {
  const char* name;
  std::vector<double> frames;  // real seconds between animation frames
  std::vector<int> steps;      // steps run at each frame
};

class FixedStepClockTest : public testing::TestWithParam<Case> {};

TEST_P(FixedStepClockTest, StepsPerFrame) {
  FixedStepClock clock(kStep, 4);
  std::vector<int> steps;
  for (double elapsed : GetParam().frames) steps.push_back(clock.Advance(elapsed));
  EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Frames, FixedStepClockTest,
                         testing::Values(
                             // A 60 Hz display whose frames jitter around the period steps once a frame, not 0-2-0-2.
                             Case{"Jittered60Hz", {0.0170, 0.0163, 0.0168, 0.0165, 0.0171}, {1, 1, 1, 1, 1}},
                             // A 120 Hz display steps every other frame.
                             Case{"Display120Hz", {1 / 120.0, 1 / 120.0, 1 / 120.0, 1 / 120.0}, {0, 1, 0, 1}},
                             // A 30 Hz display runs two steps a frame.
                             Case{"Display30Hz", {1 / 30.0, 1 / 30.0}, {2, 2}},
                             // A stall (a tab in the background) runs the cap and forgets the rest: the game pauses.
                             Case{"StallIsCapped", {2.0, kStep}, {4, 1}},
                             // A clock that goes back, or no time at all, runs nothing and keeps no debt.
                             Case{"NoTimeOrBackwards", {0.0, -0.5, kStep}, {0, 0, 1}}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(FixedStepClock, RealTimeAndGameTimeAgreeOverAMinute) {
  FixedStepClock clock(kStep, 4);
  long steps = 0;
  // 59.94 Hz, a common display rate that is not the step's.
  for (int frame = 0; frame < 3596; ++frame) steps += clock.Advance(1.0 / 59.94);
  EXPECT_NEAR(static_cast<double>(steps) * kStep, 3596 / 59.94, 2 * kStep);
}

}  // namespace
}  // namespace platform
