/*
 * Holds the daily puzzle to depending on its date alone, and checks the day numbers, the reading
 * of dates and the clock that a test can set.
 */
#include "core/daily_puzzle.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace pinlock {
namespace {

using namespace std::chrono;

const LevelEntry kDailyRow{.cell = {5, 5}, .line = {8, 8}, .guess = {8, 8}, .seed = 23};

LevelPuzzle Daily(const char* date) {
  // A new generator on every call, so equal puzzles for equal dates cannot come from shared state.
  // The date must be valid, as the parsed value is used unchecked.
  engine::Random random;
  return GenerateDailyPuzzle(kDailyRow, *ParseDailyDate(date), 10, random);
}

TEST(DailyPuzzle, ADateAlwaysGivesItsPuzzleAndTheNextDayAnother) {
  const LevelPuzzle today = Daily("2027-01-02");
  EXPECT_EQ(today, Daily("2027-01-02"));
  EXPECT_EQ(today.cells, 5);
  EXPECT_EQ(today.lines, 8);
  EXPECT_EQ(today.guess.size(), 8u);
  // The recorded puzzle: a change here changes every player's daily of that date.
  EXPECT_EQ(today.code, (PinList{7, 10, 8, 10, 4}));

  std::set<PinList> codes;
  // Neighbouring days, both sides of a month's end, and the same day a year later.
  for (const char* date : {"2027-01-01", "2027-01-02", "2027-01-03", "2027-02-28", "2027-03-01", "2028-01-02"}) {
    codes.insert(Daily(date).code);
  }
  EXPECT_EQ(codes.size(), 6u) << "two dates drew the same code";
}

TEST(DailyPuzzle, ConsecutiveDatesHaveConsecutiveNumbersAcrossMonthsAndLeapDays) {
  EXPECT_EQ(DailyNumber(year{1970} / 1 / 1), 0);
  // 57 years of 365 days and 14 leap days make 20819 for 1 January, and one more for the 2nd.
  EXPECT_EQ(DailyNumber(year{2027} / 1 / 2), 20820);
  EXPECT_EQ(DailyNumber(year{2028} / 3 / 1) - DailyNumber(year{2028} / 2 / 28), 2);
  EXPECT_EQ(DailyNumber(year{2027} / 1 / 1) - DailyNumber(year{2026} / 12 / 31), 1);
}

TEST(DailyPuzzle, OnlyARealDateInTheFormYYYYMMDDIsRead) {
  // A real date in the right form can still be refused: 1999-12-31 is too early. The sign in +027
  // and the trailing space catch a lenient number parser.
  const std::vector<std::pair<std::string, bool>> cases{
      {"2027-01-02", true},  {"2028-02-29", true},  {"2027-02-29", false}, {"2027-13-01", false},
      {"2027-1-2", false},   {"2027/01/02", false}, {"02-01-2027", false}, {"1999-12-31", false},
      {"2027-01-0x", false}, {"+027-01-02", false}, {"", false},           {"2027-01-02 ", false},
  };
  for (const auto& [text, valid] : cases) {
    const auto date = ParseDailyDate(text);
    EXPECT_EQ(date.has_value(), valid) << text;
    if (date) EXPECT_EQ(FormatDailyDate(*date), text);
  }
}

TEST(DailyPuzzle, TodayComesFromTheSettableClock) {
  ::setenv("PINLOCK_TODAY", "2030-06-15", 1);
  EXPECT_EQ(LocalToday(), year{2030} / 6 / 15);
  ::setenv("PINLOCK_TODAY", "tomorrow", 1);
  // A malformed setting throws and does not fall back to the real date. The variable holds for the
  // whole process, so it is unset afterwards.
  EXPECT_THROW((void)LocalToday(), std::invalid_argument);
  ::unsetenv("PINLOCK_TODAY");
  EXPECT_TRUE(LocalToday().ok());
}

}  // namespace
}  // namespace pinlock
