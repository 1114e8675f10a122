/*
 * Casts each touch as a ray through the camera to find a pin trigger, whose tap goes to TapQueue
 * even while paused. A touch that finds none may take a placed pin back, but only when unpaused,
 * off the UI and with no tap waiting. The pause flag is shared: TapQueue reads it through IsPaused
 * before placing a tap.
 */
#include "board/touch_input.hpp"

#include "board/pin_take_back.hpp"
#include "board/pin_trigger.hpp"
#include "board/tap_queue.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/render/collider.hpp"
#include "engine/render/physics.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world.hpp"

namespace pinlock {

void TouchInput::Pause(bool isPause) {
  if (auto* input = Instance()) input->m_isPause = isPause;
}

bool TouchInput::IsPaused() {
  auto* input = Instance();
  return input != nullptr && input->m_isPause;
}

void TouchInput::ReleasePause() noexcept {
  // Looks the instance up without assuming that a world still exists, so a call during teardown
  // simply returns.
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr) return;
  if (auto* input = static_cast<TouchInput*>(world->Registered(typeid(TouchInput)))) input->m_isPause = false;
}

void TouchInput::OnEnable() {
  engine::World::Current()
      .input()
      .TouchStarted()
      .Subscribe([this](const engine::TouchStart& touch) { OnTouchStart(touch); })
      .AddToDisable(*this);
}

void TouchInput::OnTouchStart(const engine::TouchStart& touch) {
  // While a line rises a touch on a pin waits its turn in the queue rather than being lost.
  if (PinTrigger* trigger = HitTrigger(touch.position)) {
    (void)TapQueue::Tap(*trigger);
    // Returns even when the tap was refused, so a touch on a trigger never also takes a pin back.
    return;
  }
  // A placed pin may be taken back while nothing is on its way to the line.
  if (!m_isPause && m_camera != nullptr && TapQueue::IsIdle() &&
      !engine::IsPointerOverUi(engine::World::Current(), touch.position))
    (void)TakeBackPinAt(*m_camera, touch.position, m_viewport);
}

PinTrigger* TouchInput::TriggerAt(glm::vec2 position) const { return m_isPause ? nullptr : HitTrigger(position); }

PinTrigger* TouchInput::HitTrigger(glm::vec2 position) const {
  if (m_camera == nullptr) return nullptr;
  const engine::World& world = engine::World::Current();
  if (engine::IsPointerOverUi(world, position)) return nullptr;
  const engine::Ray ray = m_camera->ScreenPointToRay(position, m_viewport);
  // The one hit returned decides; triggers behind another collider are not searched for.
  const auto hit = engine::Raycast(world, ray);
  if (!hit || hit->collider == nullptr) return nullptr;
  return hit->collider->gameObject().GetComponent<PinTrigger>();
}

}  // namespace pinlock
