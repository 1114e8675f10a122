/*
 * Runs the level and daily commands as a player of the command line would and compares exit
 * status, standard output and error text. Puzzles are held to recorded output, so a change in how
 * they are generated shows up here even when the new puzzles are valid. Bad arguments and bad
 * dates must end with status 2, a design file with wrong contents with status 1. Each test starts
 * its own process and shares no state with the others.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_support::RunPinlock;
using testing_support::Slurp;

TEST(LevelCommand, PrintsTheRecordedPuzzlesAsJsonLines) {
  const auto run = RunPinlock("level 1 --to 200 --json");
  ASSERT_EQ(run.status, 0) << run.err;
  // Compared byte for byte, so key order, spacing and the final newline count as much as the
  // puzzles.
  EXPECT_EQ(run.out, Slurp(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "levels-1-200.jsonl"));
}

TEST(LevelCommand, PrintsOneLevelForPeople) {
  const auto run = RunPinlock("level 3");
  ASSERT_EQ(run.status, 0) << run.err;
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(run.out.rfind("level 3: 3 cells, 7 lines, offered ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("(seed 18)"), std::string::npos) << run.out;
}

TEST(LevelCommand, ANumberBelowTheFirstRowUsesTheFirstRow) {
  const auto zero = RunPinlock("level 0 --json");
  ASSERT_EQ(zero.status, 0) << zero.err;
  EXPECT_NE(zero.out.find("\"cells\":3"), std::string::npos) << zero.out;
  EXPECT_NE(zero.out.find("\"seed\":0"), std::string::npos) << zero.out;
}

TEST(LevelCommand, BadArgumentsSayWhatIsWrongAndExitWith2) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"level", "N is required"},
      {"level seven", "N"},
      {"level 5 --to 2", "--to 2 is below the first level 5"},
      {"level 1 --to x", "--to"},
      {"level 1 --design /nonexistent/design.json", "--design"},
  };
  // The message is only a fragment to be found in the error text, so the wording around it may
  // change.
  for (const auto& [arguments, message] : cases) {
    const auto run = RunPinlock(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.err.find(message), std::string::npos) << arguments << ": " << run.err;
  }
}

TEST(LevelCommand, ABrokenDesignFileIsReportedWithItsField) {
  const testing_support::TempDir dir;
  std::ifstream in(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "design.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string broken = text.str();
  // The comma keeps the search from stopping at a level such as 10 or 12.
  const auto at = broken.find("\"level\": 1,");
  ASSERT_NE(at, std::string::npos);
  // The 11 is the length of the text found, quotes, space and comma included. The file stays valid
  // JSON, so it is the rule about the first row that rejects it, not the parser.
  broken.replace(at, 11, "\"level\": 2,");
  const auto file = dir.path() / "design.json";
  std::ofstream(file) << broken;
  const auto run = RunPinlock("level 1 --design '" + file.string() + "'");
  EXPECT_EQ(run.status, 1);
  // The message has to name the row by its index from 0, the field and the value found.
  EXPECT_NE(run.err.find("levels[0].level: the first row must apply to level 1, not 2"), std::string::npos) << run.err;
}

}  // namespace

namespace {

TEST(DailyCommand, PrintsTheDaysPuzzleFromTheDailyRow) {
  const auto run = RunPinlock("daily --date 2027-01-02 --json");
  ASSERT_EQ(run.status, 0) << run.err;
  // The code draws on the offered numbers and may repeat one: 10 stands in it twice. The eight
  // offered numbers match the eight lines here.
  EXPECT_EQ(run.out,
            "{\"date\":\"2027-01-02\",\"number\":20820,\"seed\":1813403008,\"cells\":5,\"lines\":8,"
            "\"guess\":[4,7,10,6,3,9,1,8],\"code\":[7,10,8,10,4],\"reward\":30}\n");
  const auto people = RunPinlock("daily --date 2027-01-02");
  ASSERT_EQ(people.status, 0) << people.err;
  EXPECT_EQ(people.out.rfind("daily 2027-01-02: 5 cells, 8 lines, offered 4 7 10 6 3 9 1 8, code 7 10 8 10 4", 0), 0u)
      << people.out;
}

TEST(DailyCommand, TodayIsTheClocksDate) {
  // PINLOCK_TODAY stands in for the clock, so the result does not depend on the day the test runs.
  const auto set = RunPinlock("daily --json", "PINLOCK_TODAY=2027-01-02");
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_NE(set.out.find("\"date\":\"2027-01-02\""), std::string::npos) << set.out;
}

TEST(DailyCommand, ABadDateSaysWhatIsWrongAndExitsWith2) {
  // The first has the right form but names a day February lacks, the second has the wrong form;
  // both must get the same message.
  for (const std::string arguments : {"daily --date 2027-02-30", "daily --date tomorrow"}) {
    const auto run = RunPinlock(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.err.find("is not a date YYYY-MM-DD"), std::string::npos) << run.err;
  }
  // A date from the environment is checked like one from the option, and the message names the
  // variable so the user knows where the value came from.
  const auto clock = RunPinlock("daily", "PINLOCK_TODAY=someday");
  EXPECT_EQ(clock.status, 2);
  EXPECT_NE(clock.err.find("PINLOCK_TODAY \"someday\" is not a date"), std::string::npos) << clock.err;
}

}  // namespace
