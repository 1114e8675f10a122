/*
 * Plays a grow, wait and shrink animation on a separate target transform. Run() is the entry gated
 * by ad mode, while Pop() plays regardless of it. The shrink is started by the completion of the
 * growth, so the two never overlap within one pop.
 */
#include "board/indicator_on_add.hpp"

#include "core/config.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/tween.hpp"

namespace pinlock {

void IndicatorOnAdd::Run() {
  if (!Config::adMode) return;
  Pop();
}

void IndicatorOnAdd::Pop() {
  if (m_target == nullptr) return;
  // The callbacks capture this local copy, so a pop finishes on the target it started with even if
  // m_target is reassigned meanwhile.
  engine::Transform* target = m_target;
  // Zeroed before the object is switched on, so it does not appear at its old size during
  // m_delayShow.
  target->localScale = glm::vec3(0.0f);
  target->gameObject().SetActive(true);
  engine::Vector3Tween(glm::vec3(0.0f), glm::vec3(m_scaleEnd), kTweenSeconds)
      .SetEase(engine::Ease::CubicOut)
      .SetDelay(m_delayShow)
      .SetOwner(*this)
      .OnStep([target](const glm::vec3& s) { target->localScale = s; })
      .OnComplete([this, target] {
        // m_delayHide counts from the end of the growth: with delays of 0.5 and 2, the shrink
        // starts at 0.5 + 1 + 2 = 3.5 seconds and ends at 4.5. The target stays active at scale 0.
        engine::Vector3Tween(glm::vec3(m_scaleEnd), glm::vec3(0.0f), kTweenSeconds)
            .SetEase(engine::Ease::CubicOut)
            .SetDelay(m_delayHide)
            .SetOwner(*this)
            .OnStep([target](const glm::vec3& s) { target->localScale = s; })
            .Start();
      })
      .Start();
}

}  // namespace pinlock
