#pragma once

#include <cstdint>

#include "core/level_entry.hpp"

namespace testing_support {

// A row of the level table that draws its code and offered row (nothing fixed).
inline pinlock::LevelEntry LevelRow(std::int32_t level, pinlock::LevelRange cell, pinlock::LevelRange line,
                                    pinlock::LevelRange guess, std::int32_t seed = 0) {
  pinlock::LevelEntry e;
  e.level = level;
  e.cell = cell;
  e.line = line;
  e.guess = guess;
  e.seed = seed;
  return e;
}

}  // namespace testing_support
