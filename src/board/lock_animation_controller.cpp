/*
 * Compares each new grid with the last one seen and turns the difference into animator triggers. A
 * change of grid state is looked at first, and a newly completed line only when the state stayed
 * the same, so a winning line unlocks without also shaking. Shake and unlock go through delayed
 * timers, while reset fires at once.
 */
#include "board/lock_animation_controller.hpp"

#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/world.hpp"
#include "services/game_sounds.hpp"
#include "ui/reduced_motion.hpp"

namespace pinlock {

void LockAnimationController::Start() {
  if (m_animator == nullptr) m_animator = gameObject().GetComponent<engine::Animator>();
  MasterDux::Stream()
      .Select([](const MasterDux::Published& s) { return s->grid; })
      .Subscribe([this](const GridPtr& grid) {
        if (grid == m_last) return;
        OnGrid(grid);
      })
      .AddTo(*this);
}

void LockAnimationController::OnGrid(const GridPtr& grid) {
  m_last = grid;
  // No grid counts as a board in progress without completed lines, so losing the grid after a win
  // also resets the lock.
  const std::int32_t a = grid ? grid->LastCompletedLine() : -1;
  const GridState s = grid ? grid->state() : GridState::inProgress;
  if (s != m_lastGridState) {
    if (s == GridState::inProgress) {
      engine::World& world = engine::World::Current();
      for (engine::TimerId id : m_pending) world.CancelTimer(id);
      m_pending.clear();
      Fire(kReset);
    } else if (s == GridState::find) {
      TriggerWithDelay(kUnlock);
    }
  } else if (a != m_lastLineIndex) {
    TriggerWithDelay(kShake);
  }
  m_lastLineIndex = a;
  m_lastGridState = s;
}

void LockAnimationController::TriggerWithDelay(const std::string& key) {
  engine::World& world = engine::World::Current();
  // Timers that have already fired are dropped here, which keeps m_pending from growing over a
  // long board.
  std::erase_if(m_pending, [&world](engine::TimerId id) { return !world.timers().Pending(id); });
  m_pending.push_back(world.After(
      m_delay, [this, key] { Fire(key); }, LifeToken()));
}

void LockAnimationController::Fire(const std::string& key) {
  // The shake only says "not yet", which the marks say too; the opening is the win itself.
  if (key == kShake && ReducedMotion()) return;
  if (m_animator != nullptr) m_animator->SetTrigger(key);
  if (key == kUnlock) PlayGameSound(GameSound::LockOpen);
}

}  // namespace pinlock
