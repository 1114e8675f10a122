/*
 * Each settings record that is not the one last seen raises one of the two events, so changing
 * another setting runs this switch's actions again and listeners must bear repetition.
 */
#include "ui/panels/settings_event.hpp"

#include "ui/ui_dux.hpp"

namespace pinlock {

void SettingsEvent::Start() {
  UIDux::Stream()
      .Select([](const UIDux::StoreType::Published& state) { return state->settings; })
      .Filter([this](const SettingsPtr& settings) { return settings != m_last; })
      .Subscribe([this](const SettingsPtr& settings) { Sync(settings); })
      .AddTo(*this);
}

void SettingsEvent::Sync(const SettingsPtr& settings) {
  m_last = settings;
  if (settings->IsToggleActive(m_type)) {
    m_onActive.Invoke();
  } else {
    m_onDisable.Invoke();
  }
}

}  // namespace pinlock
