#pragma once

#include "engine/world.hpp"

namespace testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

// Advances the world by whole frames of the fixed 60 Hz step.
inline void StepFrames(engine::World& world, int frames, float dt = kFrame) {
  for (int i = 0; i < frames; ++i) world.Step(dt);
}

}  // namespace testing_support
