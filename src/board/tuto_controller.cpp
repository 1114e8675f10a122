#include "board/tuto_controller.hpp"

#include <utility>

#include "board/pin_trigger.hpp"
#include "board/tuto_finger.hpp"
#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "services/game_sounds.hpp"

namespace pinlock {
namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

void TutoController::Start() {
  MasterDux::Subject()
      .Subscribe([this](const MasterDux::Published& state) {
        if (!state->level || !state->grid) return;
        if (state->level->version() != m_lastVersion) {
          m_lastVersion = state->level->version();
          // Whatever level starts, the last run's fingers and timers must not carry over into it.
          Stop();
          // A daily played over the guided level is no lesson.
          m_awaitingBoard = state->level->number() == m_activeAtLevel && !state->level->isDaily();
        }
        // The level's own board comes in this publication or a later one (the generator answers the
        // new level with it), and the views that see it make the offered row's triggers: the script
        // starts the frame after, on the triggers that are shown, however the level was started.
        if (m_awaitingBoard && state->grid->version() != m_boardVersion && !state->grid->lines().empty()) {
          m_awaitingBoard = false;
          After(prepareTimer_, 0.0, &TutoController::Prepare);
        }
        m_boardVersion = state->grid->version();
      })
      .AddTo(*this);
}

void TutoController::Prepare() {
  Stop();
  m_attemptIndex = 0;
  m_guessIndex = 0;
  if (!IsRunning()) return;
  std::vector<PinTrigger*> triggers;
  engine::World::Current().FindObjectsOfType(triggers);
  for (PinTrigger* trigger : triggers) trigger->SetTuto(this);
  SetActive(m_hint, true);
  ShowExpectedFinger();
}

bool TutoController::IsRunning() const noexcept {
  if (m_attemptIndex < 0 || static_cast<std::size_t>(m_attemptIndex) >= m_attempt.size()) return false;
  const auto& order = m_attempt[static_cast<std::size_t>(m_attemptIndex)].m_guessOrder;
  return m_guessIndex >= 0 && static_cast<std::size_t>(m_guessIndex) < order.size();
}

std::int32_t TutoController::ExpectedPin() const noexcept {
  if (!IsRunning()) return 0;
  return m_attempt[static_cast<std::size_t>(m_attemptIndex)].m_guessOrder[static_cast<std::size_t>(m_guessIndex)];
}

bool TutoController::IsOk(std::int32_t pinId) { return IsRunning() && ExpectedPin() == pinId; }

void TutoController::Next() {
  if (!IsRunning()) return;
  ++m_guessIndex;
  double delay = kNextPinSeconds;
  // The guess index has run past its line. With lines {1, 2} and {3}, placing 2 moves on to
  // attempt 1, guess 0, and pin 3 is expected; placing 3 leaves no attempt and ends the script.
  if (!IsRunning()) {
    const bool firstDone = m_attemptIndex == 0;
    ++m_attemptIndex;
    m_guessIndex = 0;
    if (firstDone) {
      SetActive(m_hint, false);
      // The message comes at 1.5 s and the next finger at 5 s, which leaves 3.5 s for reading
      // before the finger appears.
      After(messageTimer_, kMessageSeconds, &TutoController::ShowMessage);
      delay = kAfterFirstLineSeconds;
    } else {
      delay = kNextLineSeconds;
    }
  }
  HideAll();
  if (IsRunning()) {
    After(fingerTimer_, delay, &TutoController::ShowExpectedFinger);
  } else {
    // The winning line: the script is over.
    if (messageTimer_ != 0) engine::World::Current().CancelTimer(std::exchange(messageTimer_, 0));
    SetActive(m_message, false);
  }
}

void TutoController::Refuse(std::int32_t /*pinId*/) {
  if (!IsRunning()) return;
  PlayGameSound(GameSound::Refused);
  const std::int32_t expected = ExpectedPin();
  if (expected < 1 || static_cast<std::size_t>(expected) > m_fingers.size()) return;
  engine::GameObject* finger = m_fingers[static_cast<std::size_t>(expected) - 1];
  if (finger == nullptr || !finger->activeInHierarchy()) return;
  if (auto* follow = finger->GetComponent<TutoFinger>()) follow->Shake();
}

void TutoController::HideAll() {
  for (engine::GameObject* finger : m_fingers) SetActive(finger, false);
}

void TutoController::Stop() {
  for (engine::TimerId* timer : {&prepareTimer_, &fingerTimer_, &messageTimer_}) {
    if (*timer != 0) engine::World::Current().CancelTimer(std::exchange(*timer, 0));
  }
  HideAll();
  SetActive(m_message, false);
  SetActive(m_hint, false);
  // Off the script until Prepare starts it again.
  m_attemptIndex = static_cast<std::int32_t>(m_attempt.size());
  m_guessIndex = 0;
}

void TutoController::After(engine::TimerId& slot, double seconds, void (TutoController::*action)()) {
  if (slot != 0) engine::World::Current().CancelTimer(slot);
  slot = engine::World::Current().After(
      seconds,
      [this, &slot, action] {
        // Cleared before the action runs, so the action can schedule into the same slot, and the
        // Stop inside Prepare does not cancel the timer that is just firing. The slot is held by
        // reference and must be a member of this object.
        slot = 0;
        (this->*action)();
      },
      LifeToken());
}

void TutoController::ShowExpectedFinger() {
  if (IsRunning()) ShowFinger(ExpectedPin());
}

void TutoController::ShowMessage() { SetActive(m_message, true); }

void TutoController::ShowFinger(std::int32_t pinId) {
  // Ids count from 1, so id 3 shows m_fingers[2]; an id without a finger shows nothing.
  if (pinId < 1 || static_cast<std::size_t>(pinId) > m_fingers.size()) return;
  SetActive(m_fingers[static_cast<std::size_t>(pinId) - 1], true);
}

}  // namespace pinlock
