#include "engine/fixed_step.hpp"

#include <gtest/gtest.h>

#include <vector>

using engine::FixedStep;

namespace {

std::vector<int> StepsFor(FixedStep& clock, const std::vector<double>& frames) {
  std::vector<int> steps;
  for (double seconds : frames) steps.push_back(clock.Advance(seconds));
  return steps;
}

}  // namespace

TEST(FixedStep, ASixtyHertzDisplayWithJitterGetsOneStepEveryFrame) {
  FixedStep clock;
  const double frame = 1.0 / 60.0;
  EXPECT_EQ(StepsFor(clock, {frame, frame - 0.0002, frame + 0.0002, frame, frame - 0.0001}),
            (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST(FixedStep, FastDisplaysWaitForAWholeStepAndSlowOnesRunSeveral) {
  FixedStep clock;
  // 120 Hz: a step every other frame.
  EXPECT_EQ(StepsFor(clock, {1.0 / 120, 1.0 / 120, 1.0 / 120, 1.0 / 120}), (std::vector<int>{0, 1, 0, 1}));
  // 30 Hz: two steps a frame; 40 Hz: 1, 2, 1, 2 ... keeping game time with real time.
  EXPECT_EQ(StepsFor(clock, {1.0 / 30, 1.0 / 30}), (std::vector<int>{2, 2}));
  EXPECT_EQ(StepsFor(clock, {0.025, 0.025, 0.025, 0.025}), (std::vector<int>{1, 2, 1, 2}));
  EXPECT_LT(clock.pending(), clock.step());
}

TEST(FixedStep, AStallRunsAtMostTheCapAndDropsTheRestOfTheBacklog) {
  FixedStep clock;
  EXPECT_EQ(clock.Advance(2.0), FixedStep::kMaxSteps);
  EXPECT_LT(clock.pending(), clock.step());
  EXPECT_EQ(clock.Advance(1.0 / 60.0), 1);
}

TEST(FixedStep, NoTimeOrTimeGoingBackwardsRunsNothing) {
  FixedStep clock;
  EXPECT_EQ(StepsFor(clock, {0.0, -1.0, 0.0}), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(clock.pending(), 0.0);
}
