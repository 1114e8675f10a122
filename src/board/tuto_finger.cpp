#include "board/tuto_finger.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "board/pin_trigger.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"

namespace pinlock {

void TutoFinger::Awake() { rect_ = gameObject().GetComponent<engine::RectTransform>(); }

void TutoFinger::OnEnable() {
  // The offered row is rebuilt only with a new level, so the trigger found now stays for this showing.
  PinTrigger* trigger = FindTrigger();
  trigger_ = trigger;
  triggerLife_ = trigger != nullptr ? trigger->LifeToken() : std::weak_ptr<const void>{};
  shownAt_ = engine::World::Current().time().time;
  Follow();
}

void TutoFinger::Update() { Follow(); }

void TutoFinger::Shake() {
  shakeFrom_ = engine::World::Current().time().time;
  Follow();
}

glm::vec2 TutoFinger::TipAt(glm::vec2 pin, float phase) const noexcept {
  // A quick press towards the pin and a slower lift, like a finger tapping.
  const float press = std::pow(std::sin(std::numbers::pi_v<float> * phase), 2.0f);
  return pin + m_tipOffset + glm::vec2(0.0f, m_tapDistance * press);
}

PinTrigger* TutoFinger::FindTrigger() const {
  std::vector<PinTrigger*> triggers;
  engine::World::Current().FindObjectsOfType(triggers);
  for (PinTrigger* trigger : triggers) {
    if (trigger->m_id == m_pinId && !trigger->gameObject().IsDestroyed()) return trigger;
  }
  return nullptr;
}

void TutoFinger::Follow() {
  if (rect_ == nullptr || m_camera == nullptr) return;
  if (trigger_ == nullptr || triggerLife_.expired() || trigger_->gameObject().IsDestroyed()) {
    // No pin of that kind on the board: a finger pointing at nothing would mislead.
    rect_->scale = glm::vec2(0.0f);
    return;
  }
  const glm::vec3 screen = m_camera->WorldToScreenPoint(trigger_->transform().position(), m_canvasSize);
  const double elapsed = engine::World::Current().time().time - shownAt_;
  const auto phase = static_cast<float>(std::fmod(elapsed, static_cast<double>(kTapSeconds)) / kTapSeconds);
  rect_->anchorMin = rect_->anchorMax = glm::vec2(0.0f);
  rect_->scale = glm::vec2(1.0f);
  glm::vec2 tip = TipAt(glm::vec2(screen.x, screen.y), phase);
  const double shaking = engine::World::Current().time().time - shakeFrom_;
  if (shakeFrom_ >= 0.0 && shaking < kShakeSeconds) {
    const auto t = static_cast<float>(shaking) / kShakeSeconds;
    tip.x += kShakePixels * (1.0f - t) * std::sin(2.0f * std::numbers::pi_v<float> * kShakeSwings * t);
  }
  rect_->anchoredPosition = tip;
}

}  // namespace pinlock
