/*
 * Turns each level's whole-number counts into rates with intervals, looks for levels that dip
 * against their neighbours, and prints the rows as a table or as CSV. BuildFunnel runs first, and
 * FindDrops and both writers work on its rows. A rate without data is carried as zeros with `of`
 * at 0, which the table shows as a dash and the CSV as plain zeros.
 */
#include "funnel/funnel_report.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace pinlock::funnel {
namespace {

constexpr double kZ95 = 1.959963984540054;

// Gives 0 for an empty denominator, so no NaN or infinity gets into a row or the CSV.
double Ratio(std::int64_t a, std::int64_t b) { return b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0.0; }

// 8 hits of 10 print as "80.0% (49.0-94.3)".
std::string Percent(const Share& s) {
  if (s.of == 0) return "-";
  return fmt::format("{:.1f}% ({:.1f}-{:.1f})", s.value * 100, s.low * 100, s.high * 100);
}

}  // namespace

// Wilson's centre is pulled from p towards one half, the more so the smaller n is: 8 of 10 gives a
// centre near 0.717 and an interval of about 0.490 to 0.943. Even 10 of 10 leaves the low end near
// 0.722.
Share WilsonShare(std::int64_t hits, std::int64_t of) {
  if (of <= 0) return {};
  const double n = static_cast<double>(of);
  const double p = static_cast<double>(hits) / n;
  const double z2 = kZ95 * kZ95;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  // At 0 or n hits one end is exactly 0 or 1 on paper; the clamp keeps rounding from pushing it
  // outside.
  return {p, std::max(0.0, centre - half), std::min(1.0, centre + half), of};
}

std::vector<LevelFunnel> BuildFunnel(std::span<const LevelCounts> counts) {
  std::vector<LevelFunnel> rows;
  rows.reserve(counts.size());
  for (const LevelCounts& c : counts) {
    rows.push_back({c, WilsonShare(c.firstWins, c.firstTries), Ratio(c.winAttempts, c.wins),
                    WilsonShare(c.churned, c.reached), Ratio(c.winLines, c.wins), Ratio(c.videos, c.starts)});
  }
  return rows;
}

// Neighbours are adjacent rows, not consecutive level numbers, so `rows` must be in level order.
// The first and last rows lack a neighbour and are not tested. Writing the bound as i + 1 < size
// also keeps an empty span from wrapping below zero.
std::vector<Drop> FindDrops(std::span<const LevelFunnel> rows, double maxDrop) {
  std::vector<Drop> drops;
  for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
    const Share& here = rows[i].firstTryWin;
    const Share& before = rows[i - 1].firstTryWin;
    const Share& after = rows[i + 1].firstTryWin;
    // Without data the interval is 0 to 0, which would pass for a real win rate of zero.
    if (here.of == 0 || before.of == 0 || after.of == 0) continue;
    // With maxDrop 0.1, a high end of 0.50 between low ends of 0.70 and 0.65 is reported; were one
    // of those 0.58, the gap of 0.08 would not be enough.
    if (before.low - here.high > maxDrop && after.low - here.high > maxDrop) {
      drops.push_back({rows[i].counts.level, fmt::format("first-try win rate {:.1f}% after {:.1f}% and before {:.1f}%",
                                                         here.value * 100, before.value * 100, after.value * 100)});
    }
  }
  return drops;
}

void WriteTable(std::ostream& out, std::span<const LevelFunnel> rows, const ReadStats& stats) {
  out << fmt::format("{:>6} {:>9} {:>24} {:>9} {:>20} {:>10} {:>9} {:>11} {:>11}\n", "level", "reached",
                     "first-try win (95% CI)", "att/win", "churn (95% CI)", "lines/win", "video/att", "coins in",
                     "coins out");
  for (const LevelFunnel& r : rows) {
    const LevelCounts& c = r.counts;
    // The widths repeat those of the heading and must change with them.
    out << fmt::format("{:>6} {:>9} {:>24} {:>9} {:>20} {:>10} {:>9.3f} {:>11} {:>11}\n", c.level, c.reached,
                       Percent(r.firstTryWin), c.wins > 0 ? fmt::format("{:.2f}", r.attemptsPerWin) : "-",
                       Percent(r.churn), c.wins > 0 ? fmt::format("{:.2f}", r.linesPerWin) : "-", r.videosPerAttempt,
                       c.coinsEarned, c.coinsSpent);
  }
  out << fmt::format("read {} files, {} lines: {} events, {} not used, {} bad", stats.files, stats.lines, stats.events,
                     stats.skipped + stats.unplaced, stats.bad);
  if (stats.unplaced > 0) out << fmt::format(" ({} resources or videos before any level start)", stats.unplaced);
  out << "\n";
  for (const std::string& example : stats.badExamples) out << "  bad line: " << example << "\n";
}

// Rates are fractions, not percentages. A reader tells "no data" from a true zero by first_tries
// or reached being 0; attempts_per_win is 0 when the level has no wins.
void WriteCsv(std::ostream& out, std::span<const LevelFunnel> rows) {
  out << "level,reached,first_tries,first_try_win_rate,first_try_win_low,first_try_win_high,attempts_per_win,"
         "churned,churn_rate,lines_per_win,videos_per_attempt,coins_earned,coins_spent\n";
  for (const LevelFunnel& r : rows) {
    const LevelCounts& c = r.counts;
    out << fmt::format("{},{},{},{:.4f},{:.4f},{:.4f},{:.4f},{},{:.4f},{:.4f},{:.4f},{},{}\n", c.level, c.reached,
                       c.firstTries, r.firstTryWin.value, r.firstTryWin.low, r.firstTryWin.high, r.attemptsPerWin,
                       c.churned, r.churn.value, r.linesPerWin, r.videosPerAttempt, c.coinsEarned, c.coinsSpent);
  }
}

}  // namespace pinlock::funnel
