#pragma once

#include <cstdint>

namespace engine {

// The frame clock. Only the world's frame step advances it; nothing in the game reads a wall clock.
struct Time {
  double time = 0.0;          // scaled seconds since the world started
  double unscaledTime = 0.0;  // seconds since the world started, ignoring timeScale
  float deltaTime = 0.0f;     // scaled seconds of the current frame
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  std::int64_t frameCount = 0;  // frames begun; the first frame is 1
};

}  // namespace engine
