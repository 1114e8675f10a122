#pragma once

#include <cstdint>

#include "core/master_state.hpp"

namespace pinlock {

// An inclusive range a..b of a level table row, a <= b.
struct LevelRange {
  std::int32_t a = 1;
  std::int32_t b = 1;

  friend bool operator==(const LevelRange&, const LevelRange&) = default;
};

// One row of the level table: it applies from `level` up to the level before the next row's.
struct LevelEntry {
  std::int32_t level = 1;
  LevelRange cell;   // cells per line, the code length
  LevelRange line;   // lines of the board
  LevelRange guess;  // pins offered
  PinList fixCode;   // when not empty: the code itself
  PinList fixGuess;  // when not empty: the offered row itself
  std::int32_t seed = 0;

  friend bool operator==(const LevelEntry&, const LevelEntry&) = default;
};

}  // namespace pinlock
