/*
 * Plays each level many times with every player kind and condenses the games into one report per
 * level. AnalyzeLevel takes its seeds from the level, kind and player numbers alone, so a report
 * doesn't depend on which thread made it. It then asks for an exhaustive worst case and falls back
 * on the games just played. AnalyzeLevels shares the levels out through one atomic counter, and
 * each result goes to its puzzle's own slot, which keeps the input order.
 */
#include "analysis/level_analysis.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "analysis/worst_case.hpp"

namespace pinlock::analysis {
namespace {

// Consistent players are followed this far past the board, to see how many lines a loss would need.
constexpr std::int32_t kLineCap = 64;

// A different, reproducible seed for every level, kind and player (splitmix64's finaliser).
std::int32_t PlayerSeed(std::int32_t level, PlayerKind kind, std::int32_t player) {
  // The three numbers occupy separate bits as long as the player number stays below 2^24: level 3,
  // kind 1, player 5 gives 0x0000000301000005 before mixing.
  std::uint64_t z = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(level)) << 32) ^
                    (static_cast<std::uint64_t>(kind) << 24) ^ static_cast<std::uint64_t>(player);
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(z ^ (z >> 31)));
}

}  // namespace

LevelReport AnalyzeLevel(const LevelPuzzle& puzzle, const AnalysisOptions& options) {
  const Board board{puzzle.guess, puzzle.code, puzzle.lines};
  LevelReport report{puzzle.level, puzzle.cells, puzzle.lines, static_cast<std::int32_t>(puzzle.guess.size())};
  // At least one game is played, which keeps the divisions below defined.
  const std::int32_t players = std::max(options.players, 1);
  for (const PlayerKind kind : kPlayerKinds) {
    // A casual player is not followed past the board: its worst case is not what is asked of it.
    const std::int32_t cap = kind == PlayerKind::casual ? puzzle.lines : std::max(kLineCap, puzzle.lines);
    KindFigures& figures = report.kinds[static_cast<std::size_t>(kind)];
    std::int32_t wins = 0;
    std::int64_t lines = 0;
    for (std::int32_t p = 0; p < players; ++p) {
      const GameResult game = PlayGame(kind, board, cap, PlayerSeed(puzzle.level, kind, p));
      wins += game.won ? 1 : 0;
      lines += std::min(game.linesUsed, puzzle.lines);
      figures.mostLines = std::max(figures.mostLines, game.linesUsed);
    }
    figures.winRate = static_cast<double>(wins) / players;
    figures.meanLines = static_cast<double>(lines) / players;
  }
  if (const auto worst = WorstConsistentLines(board, options.exhaustiveCodes, options.exhaustiveScorings)) {
    report.worstLines = *worst;
    report.worstOver = WorstOver::candidates;
  } else {
    // The highest count seen is only a lower bound, since a rarer run of choices could need more
    // lines.
    report.worstLines = report.Of(PlayerKind::consistent).mostLines;
    report.worstOver = WorstOver::samples;
  }
  return report;
}

std::vector<LevelReport> AnalyzeLevels(std::span<const LevelPuzzle> puzzles, const AnalysisOptions& options) {
  std::vector<LevelReport> reports(puzzles.size());
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // The inner max keeps the upper bound at 1 for an empty span, because std::clamp needs its
  // bounds in order.
  const unsigned jobs = std::clamp(options.jobs == 0 ? cores : options.jobs, 1u,
                                   static_cast<unsigned>(std::max<std::size_t>(puzzles.size(), 1)));
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    try {
      for (std::size_t i = next++; i < puzzles.size(); i = next++) reports[i] = AnalyzeLevel(puzzles[i], options);
    } catch (...) {
      const std::lock_guard lock(failureLock);
      if (!failure) failure = std::current_exception();
      // Moving the counter to the end makes the other workers stop after the level they are on.
      next = puzzles.size();
    }
  };
  std::vector<std::jthread> workers;
  // Counting starts at 1 because the calling thread does a share itself.
  for (unsigned j = 1; j < jobs; ++j) workers.emplace_back(work);
  work();
  workers.clear();  // joins
  if (failure) std::rethrow_exception(failure);
  return reports;
}

}  // namespace pinlock::analysis
