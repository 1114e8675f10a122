/*
 * Runs the level command as a separate process and checks its output, its messages and its exit
 * status. Good runs are compared with recorded puzzles or known fragments. Refused arguments must
 * end with status 2, while a design file that is readable but invalid ends with 1.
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
  // Byte for byte: any change in generation, field order or formatting for the first 200 levels
  // shows here.
  EXPECT_EQ(run.out, Slurp(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "levels-1-200.jsonl"));
}

TEST(LevelCommand, PrintsOneLevelForPeople) {
  const auto run = RunPinlock("level 3");
  ASSERT_EQ(run.status, 0) << run.err;
  // rfind from position 0 tests for a prefix only.
  EXPECT_EQ(run.out.rfind("level 3: 3 cells, 7 lines, offered ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("(seed 18)"), std::string::npos) << run.out;
}

TEST(LevelCommand, ANumberBelowTheFirstRowUsesTheFirstRow) {
  const auto zero = RunPinlock("level 0 --json");
  ASSERT_EQ(zero.status, 0) << zero.err;
  // Three cells come from the first row, while the seed is 0.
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
  const auto at = broken.find("\"level\": 1,");
  ASSERT_NE(at, std::string::npos);
  // The 11 is the length of the text searched for. Its comma keeps it from matching level 10 or
  // 12, and the first hit is the first row, hence levels[0] in the message.
  broken.replace(at, 11, "\"level\": 2,");
  const auto file = dir.path() / "design.json";
  std::ofstream(file) << broken;
  const auto run = RunPinlock("level 1 --design '" + file.string() + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("levels[0].level: the first row must apply to level 1, not 2"), std::string::npos) << run.err;
}

}  // namespace
