#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/grid.hpp"
#include "core/level.hpp"

namespace pinlock {

using PinList = std::vector<std::int32_t>;
// Lists of pin ids in the state are shared and never changed; a new list means a new value.
using PinListPtr = std::shared_ptr<const PinList>;

// The puzzle store's state: everything about the level being played.
class MasterState {
 public:
  GridPtr grid;
  LevelPtr level;
  PinListPtr code;             // the hidden code, one pin id per cell of a line
  std::int32_t lineIndex = 0;  // kept for the saved-state layout; nothing reads it
  PinListPtr guessline;        // the offered row, in display order

  // The first state of a run: an empty board of version 0 and the stored level. Reads the user store.
  [[nodiscard]] static std::shared_ptr<MasterState> InitialState();

  // A shallow copy: the board, level and lists are shared with this state.
  [[nodiscard]] std::shared_ptr<MasterState> Clone() const;
};

}  // namespace pinlock
