#pragma once

#include <cstdint>

#include "board/tuto_gate.hpp"
#include "engine/component.hpp"

namespace engine {
class GameObject;
}

namespace pinlock {

class Pin;

// One offered pin: the touchable spot (its object carries the collider) with a pin of its kind
// waiting on it. Touched, it sends that pin into the board and calls up the next one.
class PinTrigger final : public engine::Component {
 public:
  static constexpr double kPopStepSeconds = 0.1;  // per place in the offered row
  static constexpr double kPauseSeconds = 0.2;

  std::int32_t m_id = 0;
  engine::Transform* m_transform = nullptr;
  std::int32_t m_order = 0;
  Pin* m_pinCurrent = nullptr;
  bool m_isPause = false;
  TutoGate* m_tuto = nullptr;

  // Takes its kind and place, moves under `parent` where it stands, and calls up its first pin.
  void SetState(std::int32_t pinId, std::int32_t order, engine::GameObject& parent);
  // A pin of its kind pops up from below onto it after m_order × 0.1 s.
  void NextPin();
  void SetTuto(TutoGate* tuto) noexcept { m_tuto = tuto; }
  // The touch: sends the waiting pin to the target cell and places it in the puzzle store. Nothing
  // happens during the pause after a placement, on a finished board, when the tutorial says no, or
  // when the pool has no pin to send.
  void Place();
  // Whether a touch now would send a pin (the tutorial's say aside).
  [[nodiscard]] bool CanPlace() const;

 protected:
  void Awake() override;
};

}  // namespace pinlock
