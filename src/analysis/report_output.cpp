/*
 * Turns finished level reports into text on the caller's stream. The CSV keeps one row per level
 * with every figure, while the summary averages over the levels and picks out the tightest one.
 * Both only read the reports, so the analysis must be complete before either is called.
 */
#include "analysis/report_output.hpp"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>

namespace pinlock::analysis {

void WriteCsv(std::ostream& out, std::span<const LevelReport> reports) {
  out << "level,cells,lines,offered";
  for (const PlayerKind kind : kPlayerKinds) {
    const auto name = PlayerKindName(kind);
    out << ',' << name << "_win_rate," << name << "_mean_lines," << name << "_most_lines";
  }
  out << ",consistent_worst_lines,worst_over,spare_lines,difficulty\n";
  for (const LevelReport& r : reports) {
    out << fmt::format("{},{},{},{}", r.level, r.cells, r.lines, r.offered);
    // Values are written in array order and the headings in kPlayerKinds order; they line up
    // because that list follows the enumeration's order.
    for (const KindFigures& k : r.kinds) out << fmt::format(",{:.3f},{:.3f},{}", k.winRate, k.meanLines, k.mostLines);
    out << fmt::format(",{},{},{},{:.3f}\n", r.worstLines,
                       r.worstOver == WorstOver::candidates ? "candidates" : "samples", r.Spare(), r.Difficulty());
  }
}

void WriteSummary(std::ostream& out, std::span<const LevelReport> reports, std::int32_t players) {
  // Everything below needs at least one report: front, back, the divisions and the dereferenced
  // minimum.
  if (reports.empty()) {
    out << "no levels analysed\n";
    return;
  }
  // The range is read from the two ends, so it describes the levels properly only when the reports
  // are in level order.
  out << fmt::format("levels {} to {}: {} levels, {} players of each kind per level\n", reports.front().level,
                     reports.back().level, reports.size(), players);
  for (const PlayerKind kind : kPlayerKinds) {
    double wins = 0.0;
    double lines = 0.0;
    for (const LevelReport& r : reports) {
      // Levels weigh the same whatever their size: win rates of 1.0 and 0.5 print as 75.0%.
      wins += r.Of(kind).winRate;
      lines += r.Of(kind).meanLines;
    }
    out << fmt::format("  {:<10} wins {:5.1f}% of games, {:.2f} lines on average\n", PlayerKindName(kind),
                       100.0 * wins / reports.size(), lines / reports.size());
  }
  const auto exhaustive = std::count_if(reports.begin(), reports.end(),
                                        [](const LevelReport& r) { return r.worstOver == WorstOver::candidates; });
  // On a tie the earliest report wins: spare lines of 2, 0 and 0 pick the second.
  const auto tightest = std::min_element(reports.begin(), reports.end(),
                                         [](const auto& a, const auto& b) { return a.Spare() < b.Spare(); });
  out << fmt::format("  consistent worst case over every candidate on {} levels, over the games played on {}\n",
                     exhaustive, reports.size() - static_cast<std::size_t>(exhaustive));
  out << fmt::format("  fewest lines to spare: {} at level {} ({} lines, worst case {})\n", tightest->Spare(),
                     tightest->level, tightest->lines, tightest->worstLines);
  // For levels judged by samples this counts only losses that turned up in the games played.
  const auto losing =
      std::count_if(reports.begin(), reports.end(), [](const auto& r) { return r.ConsistentCanLose(); });
  out << fmt::format("  levels a consistent player can lose: {}\n", losing);
}

}  // namespace pinlock::analysis
