#pragma once

#include "engine/component.hpp"
#include "engine/timers.hpp"
#include "engine/tween.hpp"

namespace pinlock {

// Each time it is enabled: sets the fill of the image on its object, waits, then tweens the fill.
class UIImageFillTween : public engine::Component {
 public:
  struct Settings {
    float duration = 0.0f;
    float wait = 0.0f;
    float start = 1.0f;
    float end = 0.0f;
  };

  UIImageFillTween() = default;
  explicit UIImageFillTween(const Settings& settings)
      : m_duration(settings.duration), m_wait(settings.wait), m_start(settings.start), m_end(settings.end) {}

  float m_duration = 0.0f;
  float m_wait = 0.0f;
  float m_start = 1.0f;
  float m_end = 0.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::TimerId timer_ = 0;
  engine::TweenHandle tween_;
};

}  // namespace pinlock
