/*
 * Tweens an object between two fixed world positions when its shown flag flips. The constructor
 * does not move the object.
 */
#include "ui/widgets/tr_toggle_tween.hpp"

#include "engine/transform.hpp"
#include "engine/tween.hpp"
#include "ui/widgets/ui_position.hpp"

namespace pinlock {

TrToggleTween::TrToggleTween(engine::Transform& tr, const glm::vec3& showPosition, const glm::vec3& hidePosition,
                             float duration)
    : m_tr(&tr.gameObject()), m_show(showPosition), m_hide(hidePosition), m_duration(duration) {}

void TrToggleTween::Show(bool isShow) {
  if (isShow == m_isShow) return;
  // Set before the tween starts, so isShow() gives the requested state while the object is still
  // on its way.
  m_isShow = isShow;
  const glm::vec3 from = isShow ? m_hide : m_show;
  const glm::vec3 to = isShow ? m_show : m_hide;
  engine::Vector3Tween(from, to, m_duration)
      .SetEase(engine::Ease::SineOut)
      .OnStep([tr = m_tr](const glm::vec3& p) {
        if (engine::GameObject* o = tr.get()) SetWorldPosition(*o, p);
      })
      .Start();
}

}  // namespace pinlock
