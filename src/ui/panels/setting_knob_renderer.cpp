/*
 * Moves a switch's knob to the side its setting calls for, following the UI store's settings
 * records. The subscription made on enable has Sync jump for the first record and slide for later
 * ones, and each move first stops the one before it.
 */
#include "ui/panels/setting_knob_renderer.hpp"

#include "engine/ui/rect_transform.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void SettingKnobRenderer::OnEnable() {
  // The first value places the knob at once: a panel opening shows the switches as they are.
  m_last = nullptr;
  // The m_last check is evaluated before Sync overwrites m_last, so it is false just for the first
  // record after enabling.
  UIDux::Stream()
      .Select([](const UIDux::StoreType::Published& state) { return state->settings; })
      .Filter([this](const SettingsPtr& settings) { return settings != m_last; })
      .Subscribe([this](const SettingsPtr& settings) { Sync(settings, m_last != nullptr); })
      .AddToDisable(*this);
}

void SettingKnobRenderer::OnDisable() { slide_.Stop(true); }

void SettingKnobRenderer::Sync(const SettingsPtr& settings, bool animate) {
  m_last = settings;
  if (knob_.target() != m_knob) knob_ = Watched<engine::RectTransform>(m_knob);
  engine::RectTransform* knob = knob_.get();
  if (knob == nullptr) return;
  const float target = settings->IsToggleActive(m_type) ? m_onX : m_offX;
  slide_.Stop(false);
  if (!animate || m_duration <= 0.0f) {
    knob->anchoredPosition.x = target;
    return;
  }
  // Starts from the knob's current x, not from the opposite end, so a toggle during a slide
  // carries on from there.
  slide_ = engine::FloatTween(knob->anchoredPosition.x, target, m_duration)
               .SetEase(engine::Ease::SineOut)
               .OnStep([knob = knob_](const float& x) {
                 if (engine::RectTransform* k = knob.get()) k->anchoredPosition.x = x;
               })
               .SetOwner(*this)
               .Start();
}

}  // namespace pinlock
