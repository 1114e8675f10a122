/*
 * Raises a canvas group's opacity, then lowers it from a timer. One timer and one fade are kept,
 * and a new flash replaces both.
 */
#include "ui/widgets/flash_fade.hpp"

#include <utility>

#include "engine/ui/canvas_group.hpp"
#include "engine/world.hpp"

namespace pinlock {

void FlashFade::Attach(engine::CanvasGroup* group) {
  group_ = Watched<engine::CanvasGroup>(group);
  if (group != nullptr) {
    group->alpha = 0.0f;
    group->interactable = false;
  }
}

void FlashFade::Flash(float fadeSeconds, float holdSeconds, std::weak_ptr<const void> owner) {
  if (hideTimer_ != 0) engine::World::Current().CancelTimer(std::exchange(hideTimer_, 0));
  Fade(1.0f, fadeSeconds);
  // The timer starts together with the fade in: with a fade of 0.2 and a hold of 1.0, the fade out
  // begins at 1.2 seconds.
  hideTimer_ = engine::World::Current().After(
      fadeSeconds + holdSeconds,
      [this, fadeSeconds] {
        hideTimer_ = 0;
        Fade(0.0f, fadeSeconds);
      },
      std::move(owner));
}

void FlashFade::Fade(float to, float seconds) {
  fade_.Stop();
  const engine::CanvasGroup* group = group_.get();
  // Starting from the current opacity avoids a jump when a fade is cut short.
  fade_ = engine::FloatTween(group != nullptr ? group->alpha : 0.0f, to, seconds)
              .SetEase(engine::Ease::CubicOut)
              .OnStep([watched = group_](const float& alpha) {
                if (engine::CanvasGroup* g = watched.get()) g->alpha = alpha;
              })
              .Start();
}

}  // namespace pinlock
