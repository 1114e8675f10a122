#pragma once

#include <cstdint>

#include "core/level_in_progress.hpp"
#include "core/master_state.hpp"
#include "engine/component.hpp"

namespace pinlock {

// Keeps the board of the level being played in the save after every change, and plays it back when
// that level starts again, so quitting mid-level (or a kill) loses nothing. A won, lost, restarted or
// skipped level leaves nothing kept. Needs a UserDB and a MasterDux in the scene.
class LevelProgressKeeper final : public engine::Component {
 public:
  // The guided level starts its script over with every start, so its board is never kept.
  std::int32_t m_unkeptLevel = 0;

  // Right after a level start has set the empty board. At the run's first start: places the kept
  // pins of this level again, or drops (logged) a kept board that does not fit the puzzle. At any
  // later start: forgets the kept board.
  void Restore();

 protected:
  void Start() override;

 private:
  void Keep(const MasterState& state);

  LevelInProgress m_kept;          // what the save holds
  std::int32_t m_scoredLines = 0;  // in the board it was written for
  bool m_restored = false;         // nothing is written before the first level start has read the save
};

}  // namespace pinlock
