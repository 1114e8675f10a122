#pragma once

#include <cstdint>
#include <span>

namespace pinlock {

// The marks of a whole line as one number, for code breakers that compare many lines: cell i adds
// mark × 3^i with ok = 0, notInPlace = 1, ko = 2. The marks are exactly those `Grid::CheckCode` gives.
using LineMarks = std::uint32_t;

// Longest line whose marks fit in `LineMarks`.
inline constexpr std::size_t kMaxMarkedCells = 20;
// Pin ids a scorer accepts: 0 .. kMaxScoredPinId.
inline constexpr std::int32_t kMaxScoredPinId = 63;

// Throws std::invalid_argument when the lengths differ, a line is longer than kMaxMarkedCells or a
// pin id is outside 0 .. kMaxScoredPinId.
[[nodiscard]] LineMarks ScoreLine(std::span<const std::int32_t> guess, std::span<const std::int32_t> code);

// The marks of a line that every cell scored ok: the winning line.
[[nodiscard]] constexpr LineMarks AllOkMarks() noexcept { return 0; }

}  // namespace pinlock
