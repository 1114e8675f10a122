#pragma once

#include "engine/component.hpp"
#include "ui/panels/scene_event.hpp"
#include "ui/settings.hpp"

namespace pinlock {

// Raises m_onActive while its switch is on and m_onDisable while it is off, once per new settings
// record: the scene wires these to whatever the switch controls (music, sound effects, haptics).
// Configured with fx, music or taptic; the language is no switch ("type not managed").
class SettingsEvent : public engine::Component {
 public:
  SettingsEvent() = default;
  explicit SettingsEvent(Settings::Type type) : m_type(type) {}

  Settings::Type m_type = Settings::Type::fx;
  SceneEvent m_onActive;
  SceneEvent m_onDisable;

  void Sync(const SettingsPtr& settings);

  [[nodiscard]] const SettingsPtr& last() const noexcept { return m_last; }

 protected:
  void Start() override;

 private:
  SettingsPtr m_last;
};

}  // namespace pinlock
