#pragma once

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

  [[nodiscard]] double step() const noexcept { return step_; }
  // Real time not yet turned into a step, always below one step after Advance.
  [[nodiscard]] double pending() const noexcept { return pending_; }

 private:
  double step_;
  int maxSteps_;
  double pending_ = 0.0;
};

}  // namespace engine
