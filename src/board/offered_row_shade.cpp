/*
 * Each frame it fades a rectangle in over the offered pins while input is paused, and clears it
 * once the pause is over. The rectangle is measured once per pause from the pins' screen positions
 * and then kept. Refused() only moves a deadline, which Update() reads to choose between the
 * normal and the darker strength.
 */
#include "board/offered_row_shade.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "board/pin_trigger.hpp"
#include "board/touch_input.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"

namespace pinlock {

void OfferedRowShade::Awake() {
  rect_ = gameObject().GetComponent<engine::RectTransform>();
  image_ = gameObject().GetComponent<engine::Image>();
  if (image_ != nullptr) {
    image_->raycastTarget = false;
    image_->color.a = 0.0f;
  }
}

bool OfferedRowShade::Fit() {
  if (m_camera == nullptr || rect_ == nullptr) return false;
  std::vector<PinTrigger*> triggers;
  engine::World::Current().FindObjectsOfType(triggers);
  glm::vec2 low{std::numeric_limits<float>::max()};
  glm::vec2 high{std::numeric_limits<float>::lowest()};
  bool any = false;
  for (PinTrigger* trigger : triggers) {
    if (trigger->gameObject().IsDestroyed() || !trigger->gameObject().activeInHierarchy()) continue;
    const glm::vec3 screen = m_camera->WorldToScreenPoint(trigger->transform().position(), m_canvasSize);
    low = glm::min(low, glm::vec2(screen.x, screen.y));
    high = glm::max(high, glm::vec2(screen.x, screen.y));
    any = true;
  }
  if (!any) return false;
  // The margin is added around the pin centres, so even a single pin, where low equals high, gets
  // a rectangle of 92 by 92.
  low_ = low - glm::vec2(kMargin);
  high_ = high + glm::vec2(kMargin);
  rect_->anchorMin = rect_->anchorMax = glm::vec2(0.0f);
  rect_->pivot = glm::vec2(0.5f);
  rect_->anchoredPosition = (low_ + high_) * 0.5f;
  rect_->sizeDelta = high_ - low_;
  return true;
}

void OfferedRowShade::Update() {
  if (image_ == nullptr) return;
  if (!TouchInput::IsPaused()) {
    // Touchable again: the shade goes at once, and the row is looked up afresh next time (a new
    // level brings a new row).
    alpha_ = 0.0f;
    fitted_ = false;
    image_->color.a = 0.0f;
    return;
  }
  // Until pins are found the fit is tried again every paused frame.
  if (!fitted_) fitted_ = Fit();
  const engine::Time& time = engine::World::Current().time();
  const float target = time.time < refusedUntil_ ? kRefusedAlpha : kShadeAlpha;
  // The rate is 0.45 / 0.15 = 3 per second in both directions, so darkening from 0.45 to 0.7 takes
  // about 0.08 seconds.
  const float step = time.deltaTime * kShadeAlpha / kFadeInSeconds;
  alpha_ = alpha_ < target ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step);
  image_->color.a = fitted_ ? alpha_ : 0.0f;
}

void OfferedRowShade::Refused() {
  // Without a fitted shade on screen there is nothing to darken, so the refusal is dropped instead
  // of being kept for the next pause.
  if (!TouchInput::IsPaused() || !fitted_) return;
  refusedUntil_ = engine::World::Current().time().time + kRefusedSeconds;
}

}  // namespace pinlock
