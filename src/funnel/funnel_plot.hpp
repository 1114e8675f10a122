#pragma once

#include <span>

#include "funnel/funnel_report.hpp"

namespace engine {
class Scene;
}

namespace pinlock::funnel {

// The funnel as a canvas in `scene`, for the game's renderer to draw: the first-try win rate by level
// with its 95 % interval (top), the share of players who reached each level and the churn there
// (bottom), and a red mark on each level of `drops`.
void BuildFunnelPlot(engine::Scene& scene, std::span<const LevelFunnel> rows, std::span<const Drop> drops);

}  // namespace pinlock::funnel
