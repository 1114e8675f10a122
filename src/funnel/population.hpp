#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "analysis/simulated_player.hpp"
#include "design/design_data.hpp"
#include "design/economy_design.hpp"

namespace pinlock::funnel {

struct PopulationOptions {
  std::int32_t players = 1000;
  std::int32_t days = 30;
  std::uint64_t seed = 1;
  // Every attempt played this way; without it each player's skill decides, attempt by attempt.
  std::optional<analysis::PlayerKind> kind;
  // The first day's midnight, in milliseconds since the Unix epoch (2026-01-01 UTC).
  std::int64_t firstDayMs = 1'767'225'600'000;
};

struct PopulationSummary {
  std::int64_t players = 0;
  std::int64_t events = 0;
  std::int64_t attempts = 0;
  std::int32_t highestLevel = 0;  // the highest level any player started
};

// Simulated players, each writing the analytics file the game would (one `player-NNNNNNN.jsonl` each,
// through the game's own analytics provider), playing the game's own puzzles with the analysis layer's
// simulated players. A player has a skill (the share of attempts played as a consistent or, at the top,
// a careful player rather than a casual one), a persistence (how likely they come back on a day) and a
// taste for videos; they come back less after losses, may leave for good after a loss or a narrow win
// (more the more they lost at the level), skip a level they are stuck at, watch the success panel's
// video more when a win was hard to get, and buy in the shop. Reproducible from the seed.
// Throws std::runtime_error naming a file that cannot be written.
PopulationSummary SimulatePopulation(const std::filesystem::path& folder, const PopulationOptions& options,
                                     const DesignData& design, const EconomyDesign& economy);

}  // namespace pinlock::funnel
