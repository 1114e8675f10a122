#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/level_analysis.hpp"
#include "core/level_entry.hpp"

namespace pinlock::analysis {

struct CheckOptions {
  // How far a table row's difficulty (the mean over its analysed levels) may fall below the row before it.
  double maxDifficultyDrop = 0.10;
};

struct CheckProblem {
  std::int32_t level = 0;  // the level, or the first level of the row, that the problem is about
  std::string what;
};

// The analysed levels where a consistent player can lose, and the table rows whose levels are easier
// than the row before them by more than the allowed step; in level order.
[[nodiscard]] std::vector<CheckProblem> CheckLevels(std::span<const LevelReport> reports,
                                                    std::span<const LevelEntry> table, const CheckOptions& options);

}  // namespace pinlock::analysis
