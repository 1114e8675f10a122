/*
 * Turns level reports into a list of problems in two passes. The first checks each level by itself
 * and adds its difficulty to the table row it belongs to; the second compares each row's mean with
 * that of the last row before it that has reports.
 */
#include "analysis/designer_checks.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>

#include "core/level_generator.hpp"

namespace pinlock::analysis {

std::vector<CheckProblem> CheckLevels(std::span<const LevelReport> reports, std::span<const LevelEntry> table,
                                      const CheckOptions& options) {
  std::vector<CheckProblem> problems;
  // Per row, by its first level: the sum and count of its levels' difficulties.
  std::map<std::int32_t, std::pair<double, std::int32_t>> rows;
  for (const LevelReport& report : reports) {
    if (report.ConsistentCanLose()) {
      problems.push_back(
          {report.level, fmt::format("a consistent player can lose: up to {} lines on a board of {} "
                                     "({} cells, {} pins offered; worst case over the {})",
                                     report.worstLines, report.lines, report.cells, report.offered,
                                     report.worstOver == WorstOver::candidates ? "candidates" : "samples")});
    }
    auto& row = rows[EntryForLevel(table, report.level).level];
    row.first += report.Difficulty();
    ++row.second;
  }
  std::optional<std::pair<std::int32_t, double>> previous;
  for (const auto& [first, sum] : rows) {
    // The count is at least 1, as a row enters the map only along with a report.
    const double difficulty = sum.first / sum.second;
    // With a limit of 0.10, a fall from 0.50 to 0.45 passes and one to 0.35 is reported.
    if (previous && difficulty < previous->second - options.maxDifficultyDrop) {
      problems.push_back(
          {first, fmt::format("the row from level {} is easier than the row from level {}: difficulty "
                              "{:.2f} after {:.2f}, a fall of more than {:.2f}",
                              first, previous->first, difficulty, previous->second, options.maxDifficultyDrop)});
    }
    // Moves on even after a problem, so a single fall is not reported again for the rows that
    // follow.
    previous = {first, difficulty};
  }
  // Stable, so a level's own problem stays ahead of its row's.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const CheckProblem& a, const CheckProblem& b) { return a.level < b.level; });
  return problems;
}

}  // namespace pinlock::analysis
