#pragma once

#include <algorithm>

namespace engine {

// Turns real elapsed time into whole steps of fixed game time, so a window plays exactly the
// timings that the tests check on the fixed clock. A display refresh that is a hair off a whole
// number of steps counts as that number, so a 60 Hz screen gets one step a frame, not 0 and 2.
// After a stall at most `maxSteps` run at once and the rest of the backlog is dropped: the game
// slows down rather than freezing to catch up.
class FixedStep {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr int kMaxSteps = 5;
  static constexpr double kSnapSeconds = 0.00025;

  explicit FixedStep(double step = kStep, int maxSteps = kMaxSteps) noexcept : step_(step), maxSteps_(maxSteps) {}

  // Adds `seconds` of real time; returns how many steps to run now.
  [[nodiscard]] int Advance(double seconds) noexcept;

  // Calls `step()` for the whole steps due between `last` and `now()` (a monotonic clock, in seconds),
  // then for those that fell due while they ran (the step that builds a scene takes longer than a step),
  // so a frame drawn next shows the latest state; at most maxSteps in one call. Returns the reading the
  // steps ran to.
  template <class Now, class Step>
  double RunDue(double last, Now&& now, Step&& step) {
    for (int budget = maxSteps_; budget > 0;) {
      const double reading = now();
      const int steps = std::min(Advance(reading - last), budget);
      last = reading;
      if (steps == 0) break;
      for (int i = 0; i < steps; ++i) step();
      budget -= steps;
    }
    return last;
  }

  [[nodiscard]] double step() const noexcept { return step_; }
  // Real time not yet turned into a step, always below one step after Advance.
  [[nodiscard]] double pending() const noexcept { return pending_; }

 private:
  double step_;
  int maxSteps_;
  double pending_ = 0.0;
};

}  // namespace engine
