/*
 * Checks the reading of a pin list from text and the printing of a scored line as state names.
 * Rejected inputs are paired with a fragment of the expected message, so the wording a user gets
 * is tested along with the throw.
 */
#include "core/pin_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/score_guess.hpp"

namespace pinlock {
namespace {

TEST(ParsePinList, ReadsCommaSeparatedPinIds) {
  // Spaces around an id are skipped, and 2147483647 is the largest id a 32-bit value holds.
  const std::vector<std::pair<std::string, std::vector<std::int32_t>>> table = {
      {"1,1,2,3", {1, 1, 2, 3}},
      {"7", {7}},
      {" 1, 2 ,3 ", {1, 2, 3}},
      {"10,2147483647", {10, 2147483647}},
  };
  for (const auto& [text, pins] : table) EXPECT_EQ(ParsePinList(text), pins) << text;
}

TEST(ParsePinList, RejectsWhatIsNotAListOfPinIds) {
  // Positions in the messages count from 1. A trailing comma opens one more item, so "1,2," lacks
  // pin 3, while a text of nothing but spaces counts as empty and not as a missing pin.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"", "empty"},
      {"  ", "empty"},
      {"1,,2", "pin 2 is missing"},
      {"1,2,", "pin 3 is missing"},
      {",1", "pin 1 is missing"},
      {"1,a,3", "pin 2 is \"a\""},
      {"1 2", "pin 1 is \"1 2\""},
      {"1;2", "pin 1 is \"1;2\""},
      {"-1", "not a pin id"},
      {"+1", "not a pin id"},
      {"1.5", "not a pin id"},
      {"0", "start at 1"},
      {"2147483648", "too large"},
      {"99999999999999999999999", "too large"},
  };
  for (const auto& [text, fragment] : table) {
    try {
      (void)ParsePinList(text);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining rows are still tried.
      ADD_FAILURE() << "accepted \"" << text << "\"";
    } catch (const PinListError& error) {
      EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos) << text << ": " << error.what();
    }
  }
}

TEST(ScoreGuess, PrintsTheStateNamesOfAScoredLine) {
  const std::vector<std::int32_t> code = {1, 1, 2, 3};
  const std::vector<std::int32_t> guess = {1, 2, 1, 1};
  // The first 1 is in place, the 2 belongs elsewhere, the second 1 uses up the code's other 1, and
  // the last 1 finds none left, hence ko. The code is the first argument here, whereas ScoreLine
  // takes the guess first.
  EXPECT_EQ(FormatCellStates(ScoreGuess(code, guess)), "ok notInPlace notInPlace ko");
  const std::vector<Cell> unscored = {{1, CellState::placed}, {}};
  EXPECT_EQ(FormatCellStates(unscored), "placed empty");
}

TEST(ScoreGuess, RejectsAGuessOfAnotherLength) {
  const std::vector<std::int32_t> code = {1, 2, 3};
  const std::vector<std::int32_t> guess = {1, 2};
  EXPECT_THROW((void)ScoreGuess(code, guess), std::invalid_argument);
}

}  // namespace
}  // namespace pinlock
