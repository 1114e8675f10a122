#pragma once

#include <cstdint>
#include <string>

#include "core/daily_puzzle.hpp"
#include "core/grid.hpp"

namespace pinlock {

// A finished board as text to post: a heading, "pinlock daily 2027-01-02 4/8" or
// "pinlock level 40 3/8" (X for a loss, a trailing * for hard mode), then one row per scored line,
// one symbol per cell: ● right pin in place, ◐ in the code elsewhere, ○ not in the code. The same
// in every language, it tells the marks by shape alone and never shows a pin.
// Throws std::invalid_argument for a board still in progress.
[[nodiscard]] std::string DailyShareText(DailyDate date, const Grid& board, bool hardMode);
[[nodiscard]] std::string LevelShareText(std::int32_t level, const Grid& board, bool hardMode);

}  // namespace pinlock
