#pragma once

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/tween.hpp"

namespace pinlock {

// Each time it is enabled: waits, tweens the colour of the image on its object, then switches the object off.
class UIColorTween : public engine::Component {
 public:
  struct Settings {
    engine::Color start{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color end{1.0f, 1.0f, 1.0f, 0.0f};
    float duration = 1.0f;
    float delay = 1.0f;
    bool reverse = false;
  };

  UIColorTween() = default;
  explicit UIColorTween(const Settings& settings)
      : m_start(settings.start),
        m_end(settings.end),
        m_duration(settings.duration),
        m_delay(settings.delay),
        m_reverse(settings.reverse) {}

  engine::Color m_start{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color m_end{1.0f, 1.0f, 1.0f, 0.0f};
  float m_duration = 1.0f;
  float m_delay = 1.0f;
  bool m_reverse = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::TweenHandle tween_;
};

}  // namespace pinlock
