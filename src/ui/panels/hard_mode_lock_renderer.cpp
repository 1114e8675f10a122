/*
 * Follows the puzzle store while the row is enabled and keeps locked_ in step with it. The click
 * handler, bound once on awake, reads that flag at the time of the tap.
 */
#include "ui/panels/hard_mode_lock_renderer.hpp"

#include "core/hard_mode_rule.hpp"
#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "engine/ui/canvas_group.hpp"
#include "services/localization.hpp"
#include "services/text_keys.hpp"
#include "ui/panels/hard_mode_notice_renderer.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {

void HardModeLockRenderer::Awake() {
  switch_ = Watched<engine::CanvasGroup>(m_switchGroup);
  (void)UIUtil::GetClickObserver(gameObject(), [this] {
    if (locked_) HardModeNoticeRenderer::ShowLine(Localization::Shared().Translate(text::SETTINGS_HARD_MODE_LOCKED));
  });
}

void HardModeLockRenderer::OnEnable() {
  // The subscription ends on disable, so enabling again does not add a second one.
  MasterDux::Stream()
      .Subscribe(
          [this](const MasterDux::Published& state) { Sync(state->grid && HardModeRule::LevelUnderway(*state->grid)); })
      .AddToDisable(*this);
}

void HardModeLockRenderer::Sync(bool locked) {
  // Set before the group is looked up, so taps are answered even when the switch is gone.
  locked_ = locked;
  if (engine::CanvasGroup* group = switch_.get()) group->alpha = locked ? kLockedAlpha : 1.0f;
}

}  // namespace pinlock
