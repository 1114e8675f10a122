#include "ui/panels/copied_toast_renderer.hpp"

#include <utility>

#include "engine/game_object.hpp"
#include "engine/tween.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/world.hpp"

namespace pinlock {

void CopiedToastRenderer::Show() {
  if (CopiedToastRenderer* toast = Instance()) toast->ShowNow();
}

void CopiedToastRenderer::SingletonAwake() {
  group_ = Watched<engine::CanvasGroup>(gameObject().GetComponent<engine::CanvasGroup>());
  if (engine::CanvasGroup* group = group_.get()) {
    group->alpha = 0.0f;
    group->interactable = false;
  }
}

void CopiedToastRenderer::ShowNow() {
  if (hideTimer_ != 0) engine::World::Current().CancelTimer(std::exchange(hideTimer_, 0));
  Fade(1.0f);
  hideTimer_ = engine::World::Current().After(
      m_fadeSeconds + m_showSeconds,
      [this] {
        hideTimer_ = 0;
        Fade(0.0f);
      },
      LifeToken());
}

void CopiedToastRenderer::Fade(float to) {
  fade_.Stop();
  const engine::CanvasGroup* group = group_.get();
  fade_ = engine::FloatTween(group != nullptr ? group->alpha : 0.0f, to, m_fadeSeconds)
              .SetEase(engine::Ease::CubicOut)
              .OnStep([watched = group_](const float& alpha) {
                if (engine::CanvasGroup* g = watched.get()) g->alpha = alpha;
              })
              .Start();
}

}  // namespace pinlock
