#pragma once

#include "engine/component.hpp"
#include "engine/tween.hpp"
#include "ui/settings.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class RectTransform;
}

namespace pinlock {

// The knob of a settings switch: at m_onX while the setting is on and at m_offX while it is off
// (anchored x, canvas pixels). It jumps there when enabled and slides on each later change.
class SettingKnobRenderer : public engine::Component {
 public:
  struct Settings {
    pinlock::Settings::Type type = pinlock::Settings::Type::fx;
    engine::RectTransform* knob = nullptr;
    float onX = 0.0f;
    float offX = 0.0f;
    float duration = 0.18f;
  };

  SettingKnobRenderer() = default;
  explicit SettingKnobRenderer(const Settings& settings)
      : m_type(settings.type),
        m_knob(settings.knob),
        m_onX(settings.onX),
        m_offX(settings.offX),
        m_duration(settings.duration) {}

  pinlock::Settings::Type m_type = pinlock::Settings::Type::fx;
  engine::RectTransform* m_knob = nullptr;
  float m_onX = 0.0f;
  float m_offX = 0.0f;
  float m_duration = 0.18f;

  void Sync(const SettingsPtr& settings, bool animate);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  SettingsPtr m_last;
  Watched<engine::RectTransform> knob_;
  engine::TweenHandle slide_;
};

}  // namespace pinlock
