#include "collection_views/gift_progression_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_object.hpp"
#include "engine/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "services/vibration_service.hpp"

namespace pinlock {

void GiftProgressionController::Awake() {
  bar_ = Watched<engine::Image>(m_frontProgress);
  text_ = Watched<engine::Text>(m_text);
}

void GiftProgressionController::Show(const Data& from, const Data& to, std::int32_t max, bool animate) {
  gameObject().SetActive(true);
  // Switched on just now, it may not have woken yet.
  if (bar_.get() == nullptr || text_.get() == nullptr) Awake();
  max = std::max(1, max);
  const std::int32_t end = std::clamp(to.step, 0, max);
  // A bar that started again (a gift claimed since) has no step to show: it shows where it is.
  const std::int32_t start = from.index == to.index ? std::clamp(from.step, 0, end) : end;
  if (animate && start != end) {
    RunProgressAnimation(start, end, max);
  } else {
    Draw(static_cast<float>(end) / static_cast<float>(max));
  }
}

void GiftProgressionController::RunProgressAnimation(std::int32_t start, std::int32_t end, std::int32_t max) {
  const float from = static_cast<float>(start) / static_cast<float>(max);
  const float to = static_cast<float>(end) / static_cast<float>(max);
  engine::FloatTween(from, to, ANIMATION_DURATION)
      .SetEase(engine::Ease::CubicIn)
      .OnStep([this](const float& value) { Sync(value); })
      .SetOwner(*this)
      .Start();
}

void GiftProgressionController::Sync(float value) {
  Draw(value);
  VibrationService::Nope();
}

void GiftProgressionController::Draw(float value) {
  if (engine::Image* bar = bar_.get()) bar->fillAmount = value;
  // nearbyint rounds halves to even under the default rounding mode.
  if (engine::Text* text = text_.get())
    text->text = std::to_string(static_cast<int>(std::nearbyint(value * 100.0f))) + "%";
}

}  // namespace pinlock
