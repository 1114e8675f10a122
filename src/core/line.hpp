#pragma once

#include <cstdint>
#include <vector>

#include "core/cell.hpp"

namespace pinlock {

enum class LineState : std::int32_t {
  unactive = 0,   // waiting to be filled
  active = 1,     // being filled
  completed = 2,  // filled and scored
};

// One guess line; every line of a board has the same number of cells.
struct Line {
  std::vector<Cell> cells;
  LineState state = LineState::unactive;

  friend bool operator==(const Line&, const Line&) = default;
};

}  // namespace pinlock
