#include "board/pin_trigger.hpp"

#include <string>

#include "board/pin.hpp"
#include "board/pin_animation_controller.hpp"
#include "board/pin_pool.hpp"
#include "board/pin_target_controller.hpp"
#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "services/vibration_service.hpp"

namespace pinlock {

void PinTrigger::Awake() { m_transform = &transform(); }

void PinTrigger::SetState(std::int32_t pinId, std::int32_t order, engine::GameObject& parent) {
  m_order = order;
  m_id = pinId;
  const glm::vec3 world = transform().position();
  gameObject().SetParent(&parent);
  transform().SetPosition(world);
  NextPin();
}

void PinTrigger::NextPin() {
  const glm::vec3 end = transform().position();
  const glm::vec3 start = end + glm::vec3(0.0f, -1.0f, 0.0f);
  m_pinCurrent = PinPool::GetPin(m_id);
  Pin* pin = m_pinCurrent;
  if (pin == nullptr) return;
  if (m_order <= 0) {
    // The first place pops at once, so the row keeps exact 0.1 s steps from the first pin on.
    pin->Move(start, end, false);
    return;
  }
  engine::World::Current().After(
      kPopStepSeconds * static_cast<double>(m_order),
      [this, pin, start, end] {
        // A pin touched before it arrived is on its way to the board already; pulling it back up
        // would leave its cell empty.
        if (m_pinCurrent == pin) pin->Move(start, end, false);
      },
      LifeToken());
}

bool PinTrigger::CanPlace() const {
  return !m_isPause && m_pinCurrent != nullptr && MasterDux::State()->grid->state() == GridState::inProgress;
}

void PinTrigger::Place() {
  if (m_isPause || MasterDux::State()->grid->state() != GridState::inProgress) return;
  if (m_pinCurrent == nullptr) {
    // Only a pool too small for the level table gets here; the level must not lose a placement
    // without its pin, so nothing happens.
    engine::Log::Error("pin trigger: no pin of kind " + std::to_string(m_id) + " to place");
    return;
  }
  if (m_tuto != nullptr) {
    if (!m_tuto->IsOk(m_id)) {
      m_tuto->Refuse(m_id);
      return;
    }
    m_tuto->Next();
  }
  m_isPause = true;
  engine::World::Current().After(
      kPauseSeconds, [this] { m_isPause = false; }, LifeToken());
  PinAnimationController::Run(transform().position(), *m_pinCurrent,
                              PinTargetController::TargetCell(*MasterDux::State()->grid));
  MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(m_id));
  PinTargetController::Target(*MasterDux::State()->grid);
  NextPin();
  VibrationService::Pop();
}

}  // namespace pinlock
