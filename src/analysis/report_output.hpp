#pragma once

#include <ostream>
#include <span>

#include "analysis/level_analysis.hpp"

namespace pinlock::analysis {

// One header row, then one row per level (the columns are described in docs/level-analysis.md).
void WriteCsv(std::ostream& out, std::span<const LevelReport> reports);

// A few lines for people: per kind the mean win rate and lines, the closest levels and the losses.
void WriteSummary(std::ostream& out, std::span<const LevelReport> reports, std::int32_t players);

}  // namespace pinlock::analysis
