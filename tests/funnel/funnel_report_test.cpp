/*
 * Checks the path from stored events to the printed funnel: SqliteStore counts events per level,
 * BuildFunnel turns the counts into rates with intervals, FindDrops names the levels that dip, and
 * the writers print the rows. The fixed two-player log drives the store and writer tests, while
 * the interval and dip tests use counts made up for each case.
 */
#include "funnel/funnel_report.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "funnel/funnel_events.hpp"
#include "funnel/sqlite_store.hpp"
#include "support/temp_dir.hpp"

using namespace pinlock::funnel;

TEST(SqliteStore, CountsEachLevelWithChurnMeasuredFromTheLastEventOfTheData) {
  SqliteStore store;
  for (const auto& e : funnel_testing::TwoPlayers()) store.Add(e);
  EXPECT_EQ(store.Count(), funnel_testing::TwoPlayersCounts());
}

TEST(SqliteStore, AKeptDatabaseFileHoldsTheEventsForTheNextRunUnlessFresh) {
  const testing_support::TempDir dir;
  const auto file = dir.path() / "funnel.db";
  {
    // The inner scope closes the store before the file is opened again. Only the flushed batch may
    // survive: had the destructor saved the second one too, the counts would be doubled.
    SqliteStore store(file);
    for (const auto& e : funnel_testing::TwoPlayers()) store.Add(e);
    store.Flush();
    for (const auto& e : funnel_testing::TwoPlayers()) store.Add(e);
  }  // the second batch was never flushed
  EXPECT_EQ(SqliteStore(file).Count(), funnel_testing::TwoPlayersCounts());
  EXPECT_TRUE(SqliteStore(file, true).Count().empty());
}

TEST(FunnelReport, SharesHaveWilsonIntervalsThatStayWithinZeroAndOne) {
  struct Case {
    std::int64_t hits, of;
    double low, high;
  };
  // With z = 1.96, 0 of 10 has the upper end z² / (n + z²) = 3.8415 / 13.8415 = 0.27753, and 10 of
  // 10 mirrors it at 1 - 0.27753. The interval keeps a width even when the share is exactly 0 or
  // 1.
  for (const Case c : {Case{0, 10, 0.0, 0.27753}, Case{10, 10, 0.72247, 1.0}, Case{50, 100, 0.40383, 0.59617}}) {
    const Share s = WilsonShare(c.hits, c.of);
    EXPECT_NEAR(s.low, c.low, 1e-5) << c.hits << " of " << c.of;
    EXPECT_NEAR(s.high, c.high, 1e-5) << c.hits << " of " << c.of;
  }
  EXPECT_EQ(WilsonShare(0, 0).of, 0) << "no data, no share";
}

TEST(FunnelReport, ALevelIsNamedOnlyWhenItFallsBelowBothNeighboursBeyondTheIntervals) {
  const auto row = [](std::int32_t level, std::int64_t wins, std::int64_t of) {
    LevelCounts c;
    c.level = level;
    c.firstWins = wins;
    c.firstTries = of;
    return c;
  };
  struct Case {
    std::vector<LevelCounts> levels;
    std::vector<std::int32_t> named;
  };
  // In the third case the intervals overlap: 9 of 10 reaches down to about 0.60 and 4 of 10 up to
  // about 0.69. In the fourth, 900 of 1000 has a low end near 0.880 and 760 of 1000 a high end
  // near 0.785, which leaves 0.094, short of the 0.10 given to FindDrops.
  const std::vector<Case> cases = {
      {{row(1, 900, 1000), row(2, 400, 1000), row(3, 880, 1000)}, {2}},
      {{row(1, 900, 1000), row(2, 400, 1000), row(3, 450, 1000)}, {}},  // a step, not a dip
      {{row(1, 9, 10), row(2, 4, 10), row(3, 9, 10)}, {}},              // within the noise of ten players
      {{row(1, 900, 1000), row(2, 760, 1000), row(3, 900, 1000)}, {}},  // 14 points, less the intervals
      {{row(1, 400, 1000), row(2, 900, 1000)}, {}},                     // the ends have one neighbour
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> named;
    for (const Drop& d : FindDrops(BuildFunnel(c.levels), 0.10)) named.push_back(d.level);
    EXPECT_EQ(named, c.named) << c.levels[1].firstWins;
  }
}

TEST(FunnelReport, TheTableAndTheCsvSayWhatTheCountsMean) {
  const auto rows = BuildFunnel(funnel_testing::TwoPlayersCounts());
  ASSERT_EQ(rows.size(), 2u);
  // Level 1 has 3 attempts and 7 lines over 2 wins. Level 2 has 1 video over 2 starts, and its
  // only player churned.
  EXPECT_DOUBLE_EQ(rows[0].attemptsPerWin, 1.5);
  EXPECT_DOUBLE_EQ(rows[0].linesPerWin, 3.5);
  EXPECT_DOUBLE_EQ(rows[1].videosPerAttempt, 0.5);
  EXPECT_DOUBLE_EQ(rows[1].churn.value, 1.0);

  ReadStats stats;
  // The numbers add up as a real run's would: 13 events, 1 skipped and 2 bad make 16 lines.
  stats.files = 2;
  stats.lines = 16;
  stats.events = 13;
  stats.skipped = 1;
  stats.bad = 2;
  stats.badExamples = {"a.jsonl:3: not a JSON object"};
  std::ostringstream table;
  WriteTable(table, rows, stats);
  EXPECT_NE(table.str().find("     1         2         50.0% (9.5-90.5)      1.50"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find("read 2 files, 16 lines: 13 events, 1 not used, 2 bad\n"
                             "  bad line: a.jsonl:3: not a JSON object\n"),
            std::string::npos)
      << table.str();

  std::ostringstream csv;
  WriteCsv(csv, rows);
  // The whole text is compared, so column order, four decimals and the last newline are all fixed.
  // The 0.7935 is the upper end for 0 of 1: 3.8415 / 4.8415.
  EXPECT_EQ(csv.str(),
            "level,reached,first_tries,first_try_win_rate,first_try_win_low,first_try_win_high,attempts_per_win,"
            "churned,churn_rate,lines_per_win,videos_per_attempt,coins_earned,coins_spent\n"
            "1,2,2,0.5000,0.0945,0.9055,1.5000,0,0.0000,3.5000,0.0000,25,0\n"
            "2,1,1,0.0000,0.0000,0.7935,2.0000,1,1.0000,7.0000,0.5000,0,100\n");
}
