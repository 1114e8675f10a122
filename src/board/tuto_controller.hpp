#pragma once

#include <cstdint>
#include <vector>

#include "board/tuto_gate.hpp"
#include "engine/component.hpp"
#include "engine/timers.hpp"

namespace engine {
class GameObject;
}

namespace pinlock {

// Guides the player through the designated level pin by pin: a finger points at the offered pin to
// touch next, the pin triggers ignore every other pin, and a message explains the marks once the
// first line is scored. The script starts again whenever that level starts (a restart included).
class TutoController final : public engine::Component, public TutoGate {
 public:
  static constexpr double kNextPinSeconds = 0.5;
  static constexpr double kMessageSeconds = 1.5;         // after the first line's last pin
  static constexpr double kAfterFirstLineSeconds = 5.0;  // leaves time to read the message
  static constexpr double kNextLineSeconds = 1.5;

  // The pins of one guess line in the order they are placed.
  struct Attempt {
    std::vector<std::int32_t> m_guessOrder;
  };

  std::vector<Attempt> m_attempt;
  std::int32_t m_activeAtLevel = 1;
  std::int32_t m_lastVersion = -1;
  std::vector<engine::GameObject*> m_fingers;  // entry k - 1 points at the offered pin of id k
  engine::GameObject* m_message = nullptr;
  engine::GameObject* m_hint = nullptr;  // optional: shown while the first line is played
  std::int32_t m_attemptIndex = 0;
  std::int32_t m_guessIndex = 0;

  // Starts the script on the offered row in the scene.
  void Prepare();
  // False once the script is over: a placement then would be off the script.
  [[nodiscard]] bool IsOk(std::int32_t pinId) override;
  void Next() override;
  // A pin off the script: the finger that shows the right one shakes, with the refused-tap sound.
  void Refuse(std::int32_t pinId) override;
  void HideAll();
  [[nodiscard]] bool IsRunning() const noexcept;
  // The pin the script waits for; 0 when it waits for none.
  [[nodiscard]] std::int32_t ExpectedPin() const noexcept;

 protected:
  void Start() override;

 private:
  // Leaves the script: fingers and texts off, nothing pending.
  void Stop();
  void ShowFinger(std::int32_t pinId);
  void After(engine::TimerId& slot, double seconds, void (TutoController::*action)());
  void ShowExpectedFinger();
  void ShowMessage();

  bool m_awaitingBoard = false;      // the guided level started; its board is not yet published
  std::int32_t m_boardVersion = -1;  // of the board last published
  engine::TimerId prepareTimer_ = 0;
  engine::TimerId fingerTimer_ = 0;
  engine::TimerId messageTimer_ = 0;
};

}  // namespace pinlock
