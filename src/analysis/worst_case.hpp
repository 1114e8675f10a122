#pragma once

#include <cstdint>
#include <optional>

#include "analysis/simulated_player.hpp"

namespace pinlock::analysis {

// The most lines a consistent player can need on `board`, over every choice of agreeing lines it
// could make: the game tree searched whole. None when the board has more than `maxCodes` codes or
// the search would take more than `maxScorings` line marks (every pair of codes scored once, then
// one look-up per code and branch); the caller then falls back to samples.
[[nodiscard]] std::optional<std::int32_t> WorstConsistentLines(const Board& board, std::size_t maxCodes,
                                                               std::size_t maxScorings);

}  // namespace pinlock::analysis
