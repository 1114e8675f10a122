#pragma once

namespace platform {

// Turns the real time between the browser's animation frames into whole game steps of a fixed length.
// A display faster than the step gets frames without a step; a stall (a tab in the background, a slow
// frame) runs at most `maxSteps` steps at once and forgets the rest, so the game pauses rather than
// racing to catch up.
class FixedStepClock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0, int maxSteps = 4);

  // Takes the real seconds since the previous frame; returns how many steps to run now.
  int Advance(double elapsedSeconds);

  [[nodiscard]] double step() const noexcept { return step_; }

 private:
  double step_;
  int maxSteps_;
  double backlog_ = 0.0;
};

}  // namespace platform
