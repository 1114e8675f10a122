/*
 * A click only dispatches a toggle; the picture changes later, when the UI store publishes a state
 * holding another settings record and the subscription made on enable hands it to Sync.
 */
#include "ui/panels/setting_button_widget.hpp"

#include "engine/ui/image.hpp"
#include "ui/settings_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void SettingButtonWidget::OnEnable() {
  UIDux::Stream()
      .Select([](const UIDux::StoreType::Published& state) { return state->settings; })
      // The very record already shown is skipped; an equal new record is shown again.
      .Filter([this](const SettingsPtr& settings) { return settings != m_last; })
      .Subscribe([this](const SettingsPtr& settings) { Sync(settings); })
      .AddToDisable(*this);
}

void SettingButtonWidget::OnClick() { UIDux::Dispatch(SettingsReducer::ActionCreator::toggle(m_type)); }

void SettingButtonWidget::Sync(const SettingsPtr& settings) {
  m_last = settings;
  // The public m_image may be pointed elsewhere at any time, so the watch is rebuilt when its
  // target differs.
  if (image_.target() != m_image) image_ = Watched<engine::Image>(m_image);
  const Picture& picture = settings->IsToggleActive(m_type) ? m_colorActive : m_colorUnactive;
  if (engine::Image* image = image_.get()) {
    image->color = picture.color;
    image->sprite = picture.sprite;
  }
}

}  // namespace pinlock
