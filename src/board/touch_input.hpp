#pragma once

#include <glm/glm.hpp>

#include "engine/input.hpp"
#include "engine/scene_singleton.hpp"

namespace engine {
class Camera;
}

namespace pinlock {

class PinTrigger;

// Turns touches into placements: a ray from the camera through the touch, and the pin trigger it
// hits, if any, places its pin, now or in its turn (TapQueue). Touches on the UI stay with the UI.
class TouchInput final : public engine::SceneSingleton<TouchInput> {
 public:
  engine::Camera* m_camera = nullptr;
  bool m_isPause = false;
  glm::vec2 m_viewport{720.0f, 1280.0f};  // the canvas the touch positions are given on

  // While a line rises no pin is placed; touches on the row wait in the tap queue.
  static void Pause(bool isPause);
  [[nodiscard]] static bool IsPaused();
  // Lifts the pause if the scene still has its touch input; quiet when it has gone (scene teardown).
  static void ReleasePause() noexcept;

  void OnTouchStart(const engine::TouchStart& touch);
  // The pin trigger a touch at `position` would reach now; nullptr while paused, on the UI or off the triggers.
  [[nodiscard]] PinTrigger* TriggerAt(glm::vec2 position) const;

 protected:
  void OnEnable() override;

 private:
  // The pin trigger under `position`, paused or not; nullptr on the UI or off the triggers.
  [[nodiscard]] PinTrigger* HitTrigger(glm::vec2 position) const;
};

}  // namespace pinlock
