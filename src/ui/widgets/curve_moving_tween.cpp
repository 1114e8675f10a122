/*
 * Moves an element to a target's current position when its visibility publishes false. Start
 * subscribes to the nearest ObjectVisibility, and a false leads to MoveEnd, which reads both
 * positions and starts the tween.
 */
#include "ui/widgets/curve_moving_tween.hpp"

#include "engine/game_object.hpp"
#include "engine/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/widgets/object_visibility.hpp"
#include "ui/widgets/ui_position.hpp"

namespace pinlock {

void CurveMovingTween::Start() {
  m_rectTr = Watched<engine::RectTransform>(gameObject().GetComponent<engine::RectTransform>());
  m_startPosition = WorldPosition(gameObject());
  if (ObjectVisibility* visibility = ObjectVisibility::FindFor(gameObject())) {
    visibility->observer().Subscribe([this](const bool& visible) { OnVisibilityChange(visible); }).AddTo(*this);
  }
}

void CurveMovingTween::OnVisibilityChange(bool visible) {
  if (!visible) MoveEnd();
}

void CurveMovingTween::MoveEnd() {
  // m_endTarget is a public field that may be set later, so the watch is renewed when it points
  // elsewhere.
  if (endTarget_.target() != m_endTarget) endTarget_ = Watched<engine::GameObject>(m_endTarget);
  engine::GameObject* target = endTarget_.get();
  engine::RectTransform* rect = m_rectTr.get();
  if (target == nullptr || rect == nullptr) return;
  m_endPosition = WorldPosition(*target);
  // Read again for each move, as the element may have moved since Start.
  m_startPosition = WorldPosition(gameObject());
  engine::Vector3Tween(m_startPosition, m_endPosition, m_duration)
      .SetEase(engine::Ease::SineInOut)
      .OnStep([rectTr = m_rectTr](const glm::vec3& p) {
        if (engine::RectTransform* r = rectTr.get()) SetWorldPosition(r->gameObject(), p);
      })
      .Start();
}

}  // namespace pinlock
