#pragma once

#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class CanvasGroup;
}

namespace pinlock {

// Fades the canvas group on its object in while the content is shown and out when it is hidden.
class OpacityTween : public engine::Component {
 public:
  struct Settings {
    float duration = 0.5f;
    float waitAppear = 0.0f;
    float waitDisappear = 0.0f;
  };

  OpacityTween() = default;
  explicit OpacityTween(const Settings& settings)
      : m_duration(settings.duration), m_waitAppear(settings.waitAppear), m_waitDisappear(settings.waitDisappear) {}

  float m_duration = 0.5f;
  float m_waitAppear = 0.0f;
  float m_waitDisappear = 0.0f;

  // From 0 to the group's first opacity, and back.
  void Show();
  void Hide();
  void OnVisibilityChange(bool visible);

  [[nodiscard]] float startOpacity() const noexcept { return m_startOpacity; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Fade(bool visible);
  void Tween(float from, float to);

  Watched<engine::CanvasGroup> m_caneva;
  float m_startOpacity = 1.0f;
  engine::RoutineId sequence_ = 0;
};

}  // namespace pinlock
