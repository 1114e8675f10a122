// pinlock analyze and pinlock stats end to end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_support::RunPinlock;
using testing_support::Slurp;

// Single quotes keep a path with spaces as one shell argument; the path itself must not contain a
// single quote.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST(AnalyzeCommand, WritesARowPerLevelASummaryAndThePlot) {
  testing_support::TempDir dir;
  const auto csv = dir.path() / "levels.csv";
  const auto plot = dir.path() / "plot.png";
  const auto run = RunPinlock("analyze --from 1 --to 12 --players 3 --csv " + Quoted(csv) + " --plot " + Quoted(plot));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("levels 1 to 12: 12 levels, 3 players of each kind per level"), std::string::npos) << run.out;
  std::istringstream rows(Slurp(csv));
  int count = 0;
  std::string row;
  // The first getline discards the header, so a file of 13 lines counts as 12 rows, one for each
  // level from 1 to 12.
  for (std::getline(rows, row); std::getline(rows, row);) ++count;
  EXPECT_EQ(count, 12);
  // A floor on the size tells a drawn plot from an empty or barely started file, without fixing
  // its exact bytes.
  EXPECT_GT(std::filesystem::file_size(plot), 10000u);
}

TEST(AnalyzeCommand, CheckFailsAndNamesALevelAConsistentPlayerCanLose) {
  testing_support::TempDir dir;
  // Starts from the shipped table and spoils one level, so the other levels stay as they are. The
  // index counts from zero: entry 2 is level 3.
  auto design = nlohmann::json::parse(Slurp(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "design.json"));
  // Level 3 on: 5 cells of 6 kinds in 3 lines, far too few.
  design["levels"][2]["cell"] = {{"a", 5}, {"b", 5}};
  design["levels"][2]["line"] = {{"a", 3}, {"b", 3}};
  design["levels"][2]["guess"] = {{"a", 6}, {"b", 6}};
  const auto file = dir.path() / "design.json";
  std::ofstream(file) << design.dump();
  const auto run = RunPinlock("analyze --check --from 1 --to 5 --players 4 --design " + Quoted(file));
  // Status 1 means the analysis ran and a check failed; bad arguments give 2, as the next test
  // shows.
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find(": a consistent player can lose: up to 4 lines on a board of 3 (5 cells, 6 pins offered; "
                         "worst case over the samples)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("checks failed"), std::string::npos);

  // The same command without the edited table succeeds, which pins the failure above on the
  // spoiled level.
  EXPECT_EQ(RunPinlock("analyze --check --from 1 --to 5 --players 4").status, 0) << "today's table passes";
}

TEST(AnalyzeCommand, BadArgumentsAreRefusedBeforeAnyWork) {
  EXPECT_EQ(RunPinlock("analyze --from 9 --to 3").status, 2);
  EXPECT_EQ(RunPinlock("analyze --players 0").status, 2);
  // An output path that cannot be opened counts as a bad argument, so it also gives 2 and not the
  // 1 of a failed check.
  const auto unwritable = RunPinlock("analyze --from 1 --to 2 --csv /nonexistent-folder/x.csv");
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.err.find("cannot write /nonexistent-folder/x.csv"), std::string::npos) << unwritable.err;
}

TEST(StatsCommand, PrintsTheRecordThatPlayLeftInTheSave) {
  testing_support::TempDir dir;
  // Each run is a separate process, so all get the same device id and work on the same save. The
  // dummy audio driver spares them a sound device.
  const std::string env = "PINLOCK_DEVICE_ID=stats-cli SDL_AUDIODRIVER=dummy";
  const std::string data = "--data-dir " + Quoted(dir.path()) + " ";
  // A folder without a save (a mistyped one) is said to be so, and gets nothing made in it.
  const auto none = RunPinlock(data + "stats --json", env);
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("there is no save in"), std::string::npos) << none.err;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  // Setting a coin value creates a save without playing, which separates "no save" from "a save
  // with nothing played".
  ASSERT_EQ(RunPinlock(data + "save set coins --type int 0", env).status, 0);
  const auto fresh = RunPinlock(data + "stats --json", env);
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  // Compared as text, so the order of the keys counts too. With no games played the win rate is
  // 0.0, not the result of dividing by zero.
  EXPECT_EQ(fresh.out,
            "{\"played\":0,\"won\":0,\"winRate\":0.0,\"currentStreak\":0,\"bestStreak\":0,\"winsByLines\":[]}\n");

  ASSERT_EQ(RunPinlock(data + "demo --levels 3", env).status, 0);
  const auto after = nlohmann::json::parse(RunPinlock(data + "stats --json", env).out);
  EXPECT_EQ(after["played"], 3);
  EXPECT_EQ(after["won"], 3);
  EXPECT_EQ(after["bestStreak"], 3);
  int wins = 0;
  // How many lines each demo win took is left open; only the total has to match the 3 wins.
  for (const auto& count : after["winsByLines"]) wins += count.get<int>();
  EXPECT_EQ(wins, 3);
  const auto people = RunPinlock(data + "stats", env);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // allows more output after it.
  EXPECT_EQ(people.out.rfind("played 3, won 3 (100%), current streak 3, best streak 3\n", 0), 0u) << people.out;
}

}  // namespace
