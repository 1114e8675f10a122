#pragma once

#include <cstdint>

namespace pinlock {

enum class CellState : std::int32_t {
  empty = 0,
  notInPlace = 1,  // the pin occurs elsewhere in the code
  ko = 2,
  ok = 3,      // right pin, right place; also a pin carried into the next line
  placed = 4,  // placed by the player, not yet scored
};

// One cell of a guess line. Pin ids start at 1; an empty cell holds 0.
struct Cell {
  std::int32_t id = 0;
  CellState state = CellState::empty;

  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace pinlock
