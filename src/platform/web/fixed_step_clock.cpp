#include "platform/web/fixed_step_clock.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Frame times jitter around the display's period; within this share of a step a frame still counts
// as one, so a 60 Hz display steps once a frame instead of alternating between none and two.
constexpr double kJitter = 0.125;
}  // namespace

FixedStepClock::FixedStepClock(double step, int maxSteps) : step_(step), maxSteps_(std::max(1, maxSteps)) {}

int FixedStepClock::Advance(double elapsedSeconds) {
  if (!(elapsedSeconds > 0.0)) return 0;  // also NaN: a clock that went back runs nothing
  backlog_ += elapsedSeconds;
  const int steps = static_cast<int>(std::floor(backlog_ / step_ + kJitter));
  if (steps > maxSteps_) {
    backlog_ = 0.0;
    return maxSteps_;
  }
  backlog_ -= steps * step_;
  return steps;
}

}  // namespace platform
