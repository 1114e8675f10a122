#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/grid.hpp"
#include "engine/component.hpp"
#include "engine/timers.hpp"

namespace engine {
class Animator;
}

namespace pinlock {

// Drives the lock's animator from the board: "shake" after each scored line that did not win,
// "unlock" after a win, "reset" as soon as a new board follows a finished one.
class LockAnimationController final : public engine::Component {
 public:
  static constexpr const char* kShake = "shake";
  static constexpr const char* kUnlock = "unlock";
  static constexpr const char* kReset = "reset";

  engine::Animator* m_animator = nullptr;  // when not set: the animator on its own object
  GridPtr m_last;
  std::int32_t m_lastLineIndex = -1;
  GridState m_lastGridState = GridState::inProgress;
  float m_delay = 1.5f;

  // Fires the animator trigger `key` after m_delay seconds.
  void TriggerWithDelay(const std::string& key);

 protected:
  void Start() override;

 private:
  void OnGrid(const GridPtr& grid);
  void Fire(const std::string& key);

  // Delayed triggers not yet fired; a reset drops them, so a late "unlock" never opens the next
  // level's lock.
  std::vector<engine::TimerId> m_pending;
};

}  // namespace pinlock
