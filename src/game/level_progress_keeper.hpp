#pragma once

#include <cstdint>

#include "core/level_in_progress.hpp"
#include "core/master_state.hpp"
#include "engine/component.hpp"

namespace pinlock {

// Keeps the board of the level being played in the save after every change, and plays it back when
// that level starts again, so quitting mid-level (or a kill) loses nothing. A won, lost, restarted or
// skipped level leaves nothing kept. A daily lock's board is kept apart: it comes back whenever that
// day's daily is opened again, and the level's board comes back when the player returns from a daily.
// Needs a UserDB and a MasterDux in the scene.
class LevelProgressKeeper final : public engine::Component {
 public:
  // The guided level starts its script over with every start, so its board is never kept.
  std::int32_t m_unkeptLevel = 0;

  // Right after a level start has set the empty board. At the run's first start, on coming back
  // from a daily, and at every daily's start: places the kept pins of this board again, or drops
  // (logged) a kept board that does not fit the puzzle. At any other start: forgets the kept board.
  void Restore();

 protected:
  void Start() override;

 private:
  struct Slot {
    LevelInProgress kept;          // what the save holds
    std::int32_t scoredLines = 0;  // in the board it was written for
  };

  void PlayBack(Slot& slot, KeptBoard board, std::int32_t id);
  void Keep(const MasterState& state);

  Slot m_level;
  Slot m_daily;
  bool m_restored = false;  // nothing is written before the first level start has read the save
  bool m_inDaily = false;   // the last start was a daily's
  // The board the last start set up: a publication that still carries the board before it (the
  // one announcing the level start) must not be written under the new start's key.
  std::int32_t m_boardVersion = -1;
};

}  // namespace pinlock
