#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/cell.hpp"

namespace pinlock::analysis {

// The three ways of playing a level that the analysis measures.
enum class PlayerKind {
  consistent,  // every line agrees with every mark so far, chosen at random among those
  careful,     // the line that leaves the fewest codes to expect, searched within a fixed budget
  casual,      // keeps the pins marked right and guesses the rest without using the other marks
};
inline constexpr std::array kPlayerKinds{PlayerKind::consistent, PlayerKind::careful, PlayerKind::casual};

[[nodiscard]] std::string_view PlayerKindName(PlayerKind kind) noexcept;

// One board to play: the offered pins, the hidden code and the board's lines.
struct Board {
  std::vector<std::int32_t> pins;
  std::vector<std::int32_t> code;
  std::int32_t lines = 0;
};

struct GameResult {
  bool won = false;            // found within the board's lines
  std::int32_t linesUsed = 0;  // lines played until the code was found, or lineCap when it was not
};

// Plays `board` the way `kind` plays, scoring each line with the game's own scoring and carrying the
// ok pins as the board does. Play goes on past the board's lines, up to `lineCap`, so the result
// also says how many lines a player who lost would have needed. Reproducible from `seed`.
// `onLine` sees every line as it was scored.
using LineObserver = std::function<void(const std::vector<Cell>& scored)>;
[[nodiscard]] GameResult PlayGame(PlayerKind kind, const Board& board, std::int32_t lineCap, std::int32_t seed,
                                  const LineObserver& onLine = {});

}  // namespace pinlock::analysis
