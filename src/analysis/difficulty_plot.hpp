#pragma once

#include <span>

#include "analysis/level_analysis.hpp"
#include "core/level_entry.hpp"

namespace engine {
class Scene;
}

namespace pinlock::analysis {

// The difficulty curve as a canvas in `scene`, for the game's renderer to draw: win rate (top) and
// mean lines used (bottom) by level, one line per player kind, the board's lines in grey, and a mark
// where each table row of the range begins (its cell count above it).
void BuildDifficultyPlot(engine::Scene& scene, std::span<const LevelReport> reports, std::span<const LevelEntry> table);

}  // namespace pinlock::analysis
