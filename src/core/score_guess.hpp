#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/cell.hpp"

namespace pinlock {

// Scores one full guess line against a code exactly as the board does. Throws std::invalid_argument
// when the two are not of the same length.
[[nodiscard]] std::vector<Cell> ScoreGuess(std::span<const std::int32_t> code, std::span<const std::int32_t> guess);

// The cells' state names separated by single spaces: "ok notInPlace notInPlace ko".
[[nodiscard]] std::string FormatCellStates(std::span<const Cell> cells);

}  // namespace pinlock
