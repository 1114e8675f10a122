#include "engine/fixed_step.hpp"

#include <cmath>

namespace engine {

int FixedStep::Advance(double seconds) noexcept {
  if (!(seconds > 0.0)) return 0;
  const double whole = std::round(seconds / step_) * step_;
  if (whole > 0.0 && std::abs(seconds - whole) < kSnapSeconds) seconds = whole;
  pending_ += seconds;
  // The small tolerance keeps a sum of float steps from falling a rounding error short of a step.
  double steps = std::floor(pending_ / step_ + 1e-9);
  pending_ -= steps * step_;
  if (pending_ < 0.0) pending_ = 0.0;
  if (steps > maxSteps_) steps = maxSteps_;
  return static_cast<int>(steps);
}

}  // namespace engine
