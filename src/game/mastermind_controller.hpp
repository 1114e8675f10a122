#pragma once

#include <cstdint>

#include "core/grid.hpp"
#include "core/master_state.hpp"
#include "engine/component.hpp"
#include "engine/timers.hpp"

namespace pinlock {

class LevelProgressKeeper;

// Starts a level's play in the puzzle store and reacts to its end: a win is granted at once (the next
// level, with the level's reward where the scene has one, LevelCompleteReward) and opens the success
// panel 1.4 s later (or at the first tap before), with the win's sound; a loss opens the fail panel at
// once and sounds once the last line's marks have. Progression goes to analytics. A daily lock ends
// in its own record instead (its coins, on the day itself, paid with the record in one write) and
// shows its result in the daily panel, the win's after the same delay.
class MastermindController final : public engine::Component {
 public:
  static constexpr double kSuccessDelaySeconds = 1.4;
  static constexpr double kLoseSoundGapSeconds = 0.15;

  GridPtr m_last;
  LevelProgressKeeper* m_progressKeeper = nullptr;  // plays a kept board back at the level start
  std::int32_t m_dailyReward = 0;                   // coins of a daily won on its day

  // The level start: hides the previous board's pins, then sets code, offered row and board.
  void Create(std::int32_t cellCount, std::int32_t lineCount, PinList guess, PinList code);
  void Sync(const GridPtr& grid);

 protected:
  void Start() override;

 private:
  void OpenSuccess();
  void RecordDaily(const Grid& grid, std::int32_t day);

  engine::TimerId m_successTimer = 0;
  engine::TimerId m_loseSoundTimer = 0;
};

}  // namespace pinlock
