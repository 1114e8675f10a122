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

// The step that builds a scene takes longer than a step: the step that fell due meanwhile runs before the
// frame is drawn, not a frame later; steps that are always slow still leave room for a frame.
TEST(FixedStep, RunDueAlsoRunsTheStepsThatFellDueWhileStepsRan) {
  const double step = 1.0 / 60.0;
  struct Case {
    const char* what;
    std::vector<double> stepCosts;  // seconds each step takes, in order; the last repeats
    double since;                   // seconds of real time already due
    int steps;
  };
  const std::vector<Case> table = {
      {"nothing due", {0.0}, step * 0.5, 0},
      {"one due, quick", {0.0}, step, 1},
      {"one due that outlasts a step", {0.019, 0.0}, step, 2},
      {"every step slow", {0.030}, step, FixedStep::kMaxSteps},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    FixedStep clock;
    double now = c.since;
    std::size_t ran = 0;
    const double reached = clock.RunDue(
        0.0, [&] { return now; }, [&] { now += c.stepCosts[std::min(ran++, c.stepCosts.size() - 1)]; });
    EXPECT_EQ(ran, static_cast<std::size_t>(c.steps));
    // What the last steps took counts in the next call, unless the clock was read after them.
    if (c.steps < FixedStep::kMaxSteps) {
      EXPECT_EQ(reached, now) << "the clock is read after the last step";
    }
    EXPECT_LE(reached, now);
  }
}
