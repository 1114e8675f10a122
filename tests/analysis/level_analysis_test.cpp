/*
 * Follows level figures from the analysis through the designer checks to the printed output. The
 * first two tests analyse real puzzles, while the others feed hand-filled reports to CheckLevels
 * and the writers, so their numbers can be worked out on paper. The worst case of a report comes
 * from an exhaustive search on a small board and from the simulated games on a large one, and that
 * decides what it can be compared with.
 */
#include "analysis/level_analysis.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "analysis/designer_checks.hpp"
#include "analysis/report_output.hpp"
#include "analysis/worst_case.hpp"

namespace pinlock::analysis {
namespace {

LevelPuzzle Puzzle(std::int32_t level, PinList guess, PinList code, std::int32_t lines) {
  LevelPuzzle puzzle;
  puzzle.level = level;
  // The cell count must be taken before the code is moved from further down.
  puzzle.cells = static_cast<std::int32_t>(code.size());
  puzzle.lines = lines;
  puzzle.guess = std::move(guess);
  puzzle.code = std::move(code);
  return puzzle;
}

TEST(LevelAnalysis, SmallBoardsReportTheExhaustiveWorstCaseLargeOnesTheSamples) {
  const auto small = AnalyzeLevel(Puzzle(3, {1, 2, 3, 4}, {4, 1, 4}, 7), AnalysisOptions{.players = 10});
  EXPECT_EQ(small.worstOver, WorstOver::candidates);
  // Four pins in 3 cells give 4^3 = 64 codes, far below the limit of 1296, so the search runs to
  // its end.
  EXPECT_EQ(small.worstLines, *WorstConsistentLines({{1, 2, 3, 4}, {4, 1, 4}, 7}, 1296, 4'000'000));
  // Ten sampled games may miss the worst one but can never exceed it, hence "at least" and not
  // "equal".
  EXPECT_GE(small.worstLines, small.Of(PlayerKind::consistent).mostLines);
  EXPECT_EQ(small.Spare(), 7 - small.worstLines);

  const auto large =
      AnalyzeLevel(Puzzle(801, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {3, 9, 9, 1, 10, 2, 5, 5, 7, 4}, 10), {.players = 5});
  EXPECT_EQ(large.worstOver, WorstOver::samples);
  EXPECT_EQ(large.worstLines, large.Of(PlayerKind::consistent).mostLines);
  for (const KindFigures& kind : large.kinds) {
    EXPECT_GE(kind.winRate, 0.0);
    EXPECT_LE(kind.winRate, 1.0);
    EXPECT_LE(kind.meanLines, 10.0);  // a loss counts the board's lines, no more
  }
}

TEST(LevelAnalysisConcurrency, SharingTheLevelsBetweenThreadsGivesTheSameReports) {
  std::vector<LevelPuzzle> puzzles;
  // Small boards searched whole and larger ones sampled, mixed.
  for (std::int32_t level = 1; level <= 16; ++level) {
    // Even levels have 4^3 = 64 codes, odd ones 7^6 = 117649. Level 2, for example, gets the code
    // 3, 2, 3.
    puzzles.push_back(level % 2 == 0 ? Puzzle(level, {1, 2, 3, 4}, {level % 4 + 1, 2, level % 3 + 1}, 7)
                                     : Puzzle(level, {1, 2, 3, 4, 5, 6, 7}, {level % 7 + 1, 2, 7, 5, 1, 3}, 8));
  }
  const auto alone = AnalyzeLevels(puzzles, {.players = 3, .jobs = 1});
  const auto shared = AnalyzeLevels(puzzles, {.players = 3, .jobs = 4});
  ASSERT_EQ(alone.size(), shared.size());
  for (std::size_t i = 0; i < alone.size(); ++i) {
    EXPECT_EQ(alone[i].level, shared[i].level);
    EXPECT_EQ(alone[i].worstLines, shared[i].worstLines);
    for (std::size_t k = 0; k < kPlayerKinds.size(); ++k) {
      // The means are compared exactly, without a tolerance: a level's games may not depend on
      // which thread runs them or in what order.
      EXPECT_EQ(alone[i].kinds[k].meanLines, shared[i].kinds[k].meanLines) << "level " << i + 1;
    }
  }
}

// Fills in the consistent player's mean, at index 0, and leaves the other figures at their
// defaults, which is why the CSV row below is mostly zeros.
LevelReport Report(std::int32_t level, std::int32_t lines, double consistentMean, std::int32_t worst) {
  LevelReport report;
  report.level = level;
  report.cells = 4;
  report.lines = lines;
  report.offered = 5;
  report.kinds[0].meanLines = consistentMean;
  report.worstLines = worst;
  return report;
}

TEST(DesignerChecks, NameLosableLevelsAndRowsThatGetEasier) {
  std::vector<LevelEntry> table(3);
  table[0].level = 1;
  table[1].level = 3;
  table[2].level = 5;
  // Row 1: 0.5 and 0.5; row 3: 0.6; row 5: 0.3, a fall of 0.3.
  const std::vector<LevelReport> reports{Report(1, 8, 4, 6), Report(2, 8, 4, 6), Report(3, 10, 6, 11),
                                         Report(4, 10, 6, 9), Report(5, 10, 3, 5)};
  // Level 3 is reported because 11 lines do not fit on 10, and row 5 because its fall of 0.3
  // exceeds 0.1. With 0.35 allowed, further down, the fall passes and level 3 alone remains.
  const auto problems = CheckLevels(reports, table, {.maxDifficultyDrop = 0.1});
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].level, 3);
  EXPECT_NE(problems[0].what.find("can lose: up to 11 lines on a board of 10"), std::string::npos);
  EXPECT_EQ(problems[1].level, 5);
  EXPECT_NE(problems[1].what.find("easier than the row from level 3"), std::string::npos);

  EXPECT_TRUE(CheckLevels(reports, table, {.maxDifficultyDrop = 0.35}).size() == 1);
  EXPECT_TRUE(CheckLevels(std::vector{Report(1, 8, 4, 8)}, table, {}).empty());  // no spare line is still a win
}

TEST(ReportOutput, CsvHasAHeaderAndOneRowPerLevel) {
  const std::vector<LevelReport> reports{Report(1, 8, 4, 6), Report(2, 8, 2, 9)};
  std::ostringstream csv;
  WriteCsv(csv, reports);
  std::istringstream lines(csv.str());
  std::string header, first, second, extra;
  std::getline(lines, header);
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_FALSE(std::getline(lines, extra));
  EXPECT_EQ(header.rfind("level,cells,lines,offered,consistent_win_rate,consistent_mean_lines,", 0), 0u);
  // The last two columns are derived: 8 - 6 = 2 spare lines and 4 / 8 = 0.5 difficulty. The second
  // row gives 8 - 9 = -1 and 2 / 8 = 0.25.
  EXPECT_EQ(first, "1,4,8,5,0.000,4.000,0,0.000,0.000,0,0.000,0.000,0,6,samples,2,0.500");
  EXPECT_EQ(second.substr(second.size() - 18), "9,samples,-1,0.250");
  std::ostringstream summary;
  WriteSummary(summary, reports, 20);
  EXPECT_NE(summary.str().find("levels a consistent player can lose: 1"), std::string::npos);
}

}  // namespace
}  // namespace pinlock::analysis
