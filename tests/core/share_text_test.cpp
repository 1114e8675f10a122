/*
 * Plays small boards to their end and compares the whole shared text: a heading with the lines
 * used, then a row of marks for each scored line.
 */
#include "core/share_text.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using pinlock::GridPtr;

const std::vector<std::int32_t> kCode{1, 2, 3};

// Place returns a new board, so the result is passed on from pin to pin. The pins run on across
// lines, and one carried over from the line before isn't given again.
GridPtr Played(std::int32_t lines, const std::vector<std::int32_t>& pins) {
  GridPtr board = std::make_shared<const pinlock::Grid>(lines, 3, 1);
  for (const auto id : pins) board = board->Place(id, kCode);
  return board;
}

TEST(ShareText, TellsTheMarksOfEachScoredLineByShape) {
  // 3 1 2 all elsewhere; 1 3 2 keeps the 1, which is carried; 2 and 3 then win.
  const GridPtr won = Played(8, {3, 1, 2, 1, 3, 2, 2, 3});
  ASSERT_EQ(won->state(), pinlock::GridState::find);
  const auto date = pinlock::ParseDailyDate("2027-01-02").value();
  EXPECT_EQ(pinlock::DailyShareText(date, *won, false), "pinlock daily 2027-01-02 3/8\n◐◐◐\n●◐◐\n●●●");
  EXPECT_EQ(pinlock::DailyShareText(date, *won, true), "pinlock daily 2027-01-02 3/8*\n◐◐◐\n●◐◐\n●●●");
  EXPECT_EQ(pinlock::LevelShareText(40, *won, false), "pinlock level 40 3/8\n◐◐◐\n●◐◐\n●●●");

  // 4 is not in the code, so the first line scores nothing; in 2 1 4 the first two are elsewhere.
  // Both lines are used up, hence the X.
  const GridPtr lost = Played(2, {4, 4, 4, 2, 1, 4});
  ASSERT_EQ(lost->state(), pinlock::GridState::notFind);
  EXPECT_EQ(pinlock::LevelShareText(40, *lost, false), "pinlock level 40 X/2\n○○○\n◐◐○");
  EXPECT_EQ(pinlock::LevelShareText(7, *lost, true), "pinlock level 7 X/2*\n○○○\n◐◐○");
}

TEST(ShareText, ABoardInProgressIsNotShared) {
  EXPECT_THROW((void)pinlock::LevelShareText(1, *Played(8, {3, 1, 2}), false), std::invalid_argument);
}

}  // namespace
