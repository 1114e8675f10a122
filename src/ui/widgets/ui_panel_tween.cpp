/*
 * Moves a UI element between its place in the scene and points off screen. Awake records the place
 * and moves the element away; Start subscribes to the nearest visibility when linked, then applies
 * a show request kept by SetVisible. Show and Hide both end in Slide, whose tween writes the
 * position at each step, and slides_ keeps the handles so that a forced hide can stop them.
 */
#include "ui/widgets/ui_panel_tween.hpp"

#include <stdexcept>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "ui/reduced_motion.hpp"
#include "ui/widgets/object_visibility.hpp"
#include "ui/widgets/ui_position.hpp"

namespace pinlock {

UIPanelTween::UIPanelTween(const Settings& settings)
    : m_showDirection(settings.showDirection),
      m_hideDirection(settings.hideDirection),
      m_linkWithParent(settings.linkWithParent),
      m_distance(settings.distance),
      m_duration(settings.duration),
      m_waitAppear(settings.waitAppear),
      m_waitDisappear(settings.waitDisappear) {}

void UIPanelTween::Awake() {
  // Off screen before the first frame is drawn; the subscription waits for Start, where the
  // visibility's replay of its latest value starts the first slide.
  m_startPosition = WorldPosition(gameObject());
  SetWorldPosition(gameObject(), m_startPosition + GetOffset(m_hideDirection));
}

void UIPanelTween::Start() {
  if (m_linkWithParent) {
    ObjectVisibility* visibility = ObjectVisibility::FindFor(gameObject());
    // m_isReady stays false here, so later SetVisible calls only record their request.
    if (visibility == nullptr) return;
    visibility->observer().Subscribe([this](const bool& visible) { OnVisibilityChange(visible); }).AddTo(*this);
  }
  m_isReady = true;
  // A kept hide needs no work, since Awake has already put the element off screen.
  if (m_readyShow) SetVisible(true, false);
}

void UIPanelTween::OnVisibilityChange(bool visible) {
  engine::World::Current().After(
      visible ? m_waitAppear : m_waitDisappear,
      [this, visible] {
        if (visible) {
          Show();
        } else {
          Hide();
        }
      },
      LifeToken());
}

// On a canvas of 1080 by 1920 with a distance of 1, `up` gives (0, -1920, 0) and `right` gives
// (1080, 0, 0).
glm::vec3 UIPanelTween::GetOffset(TweenDirection direction) const {
  const glm::vec2 screen = ScreenSize(gameObject());
  switch (direction) {
    case TweenDirection::up:
      return {0.0f, -m_distance * screen.y, 0.0f};
    case TweenDirection::right:
      return {m_distance * screen.x, 0.0f, 0.0f};
    case TweenDirection::down:
      return {0.0f, m_distance * screen.y, 0.0f};
    case TweenDirection::left:
      return {-m_distance * screen.x, 0.0f, 0.0f};
  }
  throw std::invalid_argument("direction not handled");
}

void UIPanelTween::SetVisible(bool visible, bool force) {
  if (!m_isReady) {
    m_readyShow = visible;
    return;
  }
  // `force` plays no part in showing: the element slides in as usual.
  if (visible) {
    Show();
    return;
  }
  Hide();
  if (force) {
    // Now means now: no slide still running may carry the element back.
    for (auto& slide : slides_) slide.Stop(false);
    slides_.clear();
    SetWorldPosition(gameObject(), m_startPosition + GetOffset(m_hideDirection));
  }
}

// Subtracting the travel puts the start on the opposite side: with `up` on a canvas 1920 high, a
// place at y 900 is entered from y 2820.
void UIPanelTween::Show() { Slide(m_startPosition - GetOffset(m_showDirection), m_startPosition); }

// Starts from the recorded place, not from where the element is now; in the same example it runs
// from y 900 to y -1020.
void UIPanelTween::Hide() { Slide(m_startPosition, m_startPosition + GetOffset(m_hideDirection)); }

void UIPanelTween::Slide(const glm::vec3& from, const glm::vec3& to) {
  // Handles of finished slides are dropped here so that the list does not grow with each show and
  // hide.
  std::erase_if(slides_, [](const engine::TweenHandle& h) { return !h.IsRunning(); });
  if (ReducedMotion()) {
    // In place while it fades, for as long as the slide would take, then where the slide ends.
    slides_.push_back(engine::Vector3Tween(m_startPosition, m_startPosition, m_duration)
                          .OnStep([this](const glm::vec3& p) { SetWorldPosition(gameObject(), p); })
                          .OnComplete([this, to] { SetWorldPosition(gameObject(), to); })
                          .SetOwner(*this)
                          .Start());
    return;
  }
  slides_.push_back(engine::Vector3Tween(from, to, m_duration)
                        .SetEase(engine::Ease::QuintInOut)
                        .OnStep([this](const glm::vec3& p) { SetWorldPosition(gameObject(), p); })
                        .SetOwner(*this)
                        .Start());
}

}  // namespace pinlock
