/*
 * Fades a canvas group as the nearest ObjectVisibility on the object or above it changes. Awake
 * saves the group's alpha and clears it, Start subscribes, and each published value starts a Fade
 * routine that waits and then starts the tween. Awake has to run first, since the tweens go
 * between 0 and the alpha it saved.
 */
#include "ui/widgets/opacity_tween.hpp"

#include "engine/game_object.hpp"
#include "engine/tween.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/world.hpp"
#include "ui/widgets/object_visibility.hpp"

namespace pinlock {

void OpacityTween::Awake() {
  // Transparent before the first frame is drawn; the fade in starts from the visibility's replay.
  m_caneva = Watched<engine::CanvasGroup>(gameObject().GetComponent<engine::CanvasGroup>());
  if (engine::CanvasGroup* group = m_caneva.get()) {
    m_startOpacity = group->alpha;
    group->alpha = 0.0f;
  }
}

void OpacityTween::Start() {
  ObjectVisibility* visibility = ObjectVisibility::FindFor(gameObject());
  if (visibility == nullptr) return;
  visibility->observer().Subscribe([this](const bool& visible) { OnVisibilityChange(visible); }).AddTo(*this);
}

void OpacityTween::OnVisibilityChange(bool visible) {
  engine::World& world = engine::World::Current();
  // A routine still in its wait is dropped, so the fade for the previous value cannot start after
  // the new one.
  if (sequence_ != 0) world.StopRoutine(sequence_);
  sequence_ = world.StartRoutine(Fade(visible), LifeToken());
}

engine::Routine OpacityTween::Fade(bool visible) {
  const float wait = visible ? m_waitAppear : m_waitDisappear;
  // A wait of zero or less is skipped, so the routine does not suspend here.
  if (wait > 0.0f) co_await engine::WaitSeconds{wait};
  if (visible) {
    Show();
  } else {
    Hide();
  }
}

void OpacityTween::Show() { Tween(0.0f, m_startOpacity); }

void OpacityTween::Hide() { Tween(m_startOpacity, 0.0f); }

void OpacityTween::Tween(float from, float to) {
  engine::FloatTween(from, to, m_duration)
      .SetEase(engine::Ease::QuintInOut)
      .OnStep([caneva = m_caneva](const float& alpha) {
        if (engine::CanvasGroup* group = caneva.get()) group->alpha = alpha;
      })
      .Start();
}

}  // namespace pinlock
