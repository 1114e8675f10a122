/*
 * Checks that ScoreLine gives the same marks as the board's own Grid::CheckCode, which serves as
 * the reference on thousands of random lines. The marks of a line are packed into one base-3
 * number, with the first cell as the lowest digit. A worked example and the rejected inputs
 * complete it.
 */
#include "core/line_score.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/grid.hpp"
#include "engine/random.hpp"

namespace pinlock {
namespace {

// Digits are 0 for ok, 1 for notInPlace and 2 for any other state. The marks ok notInPlace
// notInPlace ko give 0 + 3 + 9 + 54 = 66.
LineMarks MarksFromBoard(const std::vector<std::int32_t>& guess, const std::vector<std::int32_t>& code) {
  std::vector<Cell> cells;
  for (const auto id : guess) cells.push_back({id, CellState::placed});
  Grid::CheckCode(cells, code);
  LineMarks marks = 0;
  LineMarks weight = 1;
  for (const Cell& cell : cells) {
    marks += weight * (cell.state == CellState::ok ? 0 : cell.state == CellState::notInPlace ? 1 : 2);
    weight *= 3;
  }
  return marks;
}

TEST(LineScore, GivesTheBoardsMarksOnRandomLinesWithRepeatedPins) {
  engine::Random random(7);
  for (int round = 0; round < 5000; ++round) {
    const auto cells = static_cast<std::size_t>(random.Range(1, 11));
    // At most five kinds on up to ten cells make repeated pins common, which is where the two ways
    // of scoring could differ.
    const std::int32_t kinds = random.Range(1, 6);
    std::vector<std::int32_t> guess(cells);
    std::vector<std::int32_t> code(cells);
    for (auto& id : guess) id = random.Range(1, kinds + 1);
    for (auto& id : code) id = random.Range(1, kinds + 1);
    ASSERT_EQ(ScoreLine(guess, code), MarksFromBoard(guess, code)) << "round " << round;
  }
}

TEST(LineScore, WorkedExampleAndWinningLine) {
  // Code 1 1 2 3, guess 1 2 1 1: ok notInPlace notInPlace ko.
  EXPECT_EQ(ScoreLine(std::vector{1, 2, 1, 1}, std::vector{1, 1, 2, 3}), 0u + 1u * 3 + 1u * 9 + 2u * 27);
  EXPECT_EQ(ScoreLine(std::vector{4, 5, 6}, std::vector{4, 5, 6}), AllOkMarks());
}

TEST(LineScore, RejectsLinesItCannotScore) {
  EXPECT_THROW((void)ScoreLine(std::vector{1, 2}, std::vector{1}), std::invalid_argument);
  // An id of 64 is refused here, and below it a line of 21 cells, whose base-3 number can exceed
  // 32 bits.
  EXPECT_THROW((void)ScoreLine(std::vector{1, 64}, std::vector{1, 2}), std::invalid_argument);
  EXPECT_THROW((void)ScoreLine(std::vector<std::int32_t>(21, 1), std::vector<std::int32_t>(21, 1)),
               std::invalid_argument);
}

}  // namespace
}  // namespace pinlock
