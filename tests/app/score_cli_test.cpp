/*
 * Checks the score command from the outside, through its exit status and what it writes to its two
 * output streams. Each test walks a table of argument strings and runs the program once per row;
 * the EXPECT checks let later rows run after one fails.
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

TEST(ScoreCommand, PrintsTheScoredCellStates) {
  // Exact matches use up code pins first: with code 3,1,2,2 and guess 1,1,1,2 the second 1 takes
  // the only 1, so the first and third are ko.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"--code 1,1,2,3 --guess 1,2,1,1", "ok notInPlace notInPlace ko\n"},
      {"--code 3,1,2,2 --guess 1,1,1,2", "ko ok ko ok\n"},
      {"--guess 2,4,4,2 --code 1,2,2,3", "notInPlace ko ko notInPlace\n"},
      {"--code 5 --guess 5", "ok\n"},
  };
  for (const auto& [arguments, expected] : table) {
    const auto run = RunPinlock("score " + arguments);
    EXPECT_EQ(run.status, 0) << arguments << "\n" << run.err;
    EXPECT_EQ(run.out, expected) << arguments;
    EXPECT_EQ(run.err, "") << arguments;
  }
}

TEST(ScoreCommand, RejectsBadInputWithAMessageAndStatusTwo) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"--code 1,2,3 --guess 1,2", "the code has 3 pins but the guess has 2"},
      {"--code '' --guess 1", "--code: the list of pin ids is empty"},
      {"--code 1,2 --guess 1,b", "--guess: pin 2 is \"b\""},
      {"--code 1,0 --guess 1,1", "--code: pin 2 is 0"},
      {"--code 1,,2 --guess 1,1,1", "--code: pin 2 is missing"},
      {"--code 1,2", "--guess"},
  };
  for (const auto& [arguments, fragment] : table) {
    const auto run = RunPinlock("score " + arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    // Only a fragment is compared, so the wording around it may change.
    EXPECT_NE(run.err.find(fragment), std::string::npos) << arguments << ": " << run.err;
  }
}

}  // namespace
