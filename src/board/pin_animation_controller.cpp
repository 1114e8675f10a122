/*
 * Finds the pin and the end point for a hop and leaves the movement itself to Pin::Move().
 */
#include "board/pin_animation_controller.hpp"

#include "board/pin.hpp"
#include "board/pin_pool.hpp"

namespace pinlock {

void PinAnimationController::SetEndPos(glm::vec3 pos) {
  if (auto* controller = Instance()) controller->m_endPos = pos;
}

glm::vec3 PinAnimationController::EndPos() {
  auto* controller = Instance();
  return controller != nullptr ? controller->m_endPos : glm::vec3(0.0f);
}

void PinAnimationController::Run(glm::vec3 start, Pin& pin, int landingCell) {
  // The end position is read at the time of the call, so a later SetEndPos() does not redirect a
  // pin already in flight.
  pin.Move(start, EndPos(), false, landingCell);
}

bool PinAnimationController::Run(glm::vec3 start, glm::vec3 end, std::int32_t pinId) {
  Pin* pin = PinPool::GetPin(pinId);
  if (pin == nullptr) return false;
  pin->Move(start, end, false);
  return true;
}

}  // namespace pinlock
