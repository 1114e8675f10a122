#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/simulated_player.hpp"
#include "core/level_generator.hpp"

namespace pinlock::analysis {

// How the players of one kind did on one level.
struct KindFigures {
  double winRate = 0.0;        // 0 to 1
  double meanLines = 0.0;      // lines used, a lost game counting every line of the board
  std::int32_t mostLines = 0;  // the most any of them needed to find the code (can exceed the board)
};

// Where the consistent player's worst case comes from: the whole game tree, or the games played.
enum class WorstOver { candidates, samples };

struct LevelReport {
  std::int32_t level = 0;
  std::int32_t cells = 0;
  std::int32_t lines = 0;
  std::int32_t offered = 0;
  std::array<KindFigures, kPlayerKinds.size()> kinds{};
  std::int32_t worstLines = 0;  // the most lines a consistent player needs
  WorstOver worstOver = WorstOver::samples;

  [[nodiscard]] const KindFigures& Of(PlayerKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }
  // Lines left over in the consistent player's worst case; negative when it can lose.
  [[nodiscard]] std::int32_t Spare() const noexcept { return lines - worstLines; }
  [[nodiscard]] bool ConsistentCanLose() const noexcept { return worstLines > lines; }
  // The share of the board an average consistent player fills: the level's difficulty, 0 to 1.
  [[nodiscard]] double Difficulty() const { return lines > 0 ? Of(PlayerKind::consistent).meanLines / lines : 0.0; }
};

struct AnalysisOptions {
  std::int32_t players = 20;  // per kind and level
  unsigned jobs = 0;          // worker threads; 0 for one per core
  // The whole game tree is searched for boards of at most this many codes, within this many scorings.
  std::size_t exhaustiveCodes = 1296;
  std::size_t exhaustiveScorings = 4'000'000;
};

[[nodiscard]] LevelReport AnalyzeLevel(const LevelPuzzle& puzzle, const AnalysisOptions& options);
// The levels in order, shared between `options.jobs` threads.
[[nodiscard]] std::vector<LevelReport> AnalyzeLevels(std::span<const LevelPuzzle> puzzles,
                                                     const AnalysisOptions& options);

}  // namespace pinlock::analysis
