#include "ui/panels/hard_mode_lock_renderer.hpp"

#include "core/hard_mode_rule.hpp"
#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace pinlock {

void HardModeLockRenderer::Awake() {
  switch_ = Watched<engine::CanvasGroup>(m_settings.switchGroup);
  label_ = Watched<engine::RectTransform>(m_settings.label);
  note_ = Watched<engine::Text>(m_settings.note);
  if (const engine::RectTransform* label = label_.get()) labelY_ = label->anchoredPosition.y;
}

void HardModeLockRenderer::OnEnable() {
  MasterDux::Stream()
      .Subscribe(
          [this](const MasterDux::Published& state) { Sync(state->grid && HardModeRule::LevelUnderway(*state->grid)); })
      .AddToDisable(*this);
}

void HardModeLockRenderer::Sync(bool locked) {
  locked_ = locked;
  if (engine::CanvasGroup* group = switch_.get()) group->alpha = locked ? kLockedAlpha : 1.0f;
  if (engine::RectTransform* label = label_.get())
    label->anchoredPosition.y = labelY_ - (locked ? m_settings.labelRaise : 0.0f);
  if (engine::Text* note = note_.get()) note->SetEnabled(locked);
}

}  // namespace pinlock
