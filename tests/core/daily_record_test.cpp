/*
 * Checks the record of daily results. Record takes days in calendar order and moves the played,
 * won and streak figures, while RecordPast keeps late plays in a separate list that leaves those
 * figures alone. Sanitised brings damaged figures back within their bounds and leaves a sound
 * record as it is. Loading from the store gives an empty record when there is none or when it
 * cannot be read.
 */
#include "core/daily_record.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/daily_record_store.hpp"
#include "persistence/da.hpp"
#include "store_fixture.hpp"
#include "support/log_capture.hpp"

namespace {

using pinlock::DailyEntry;
using pinlock::DailyRecord;

// A mistyped date throws here instead of passing on a wrong day.
pinlock::DailyDate Date(const char* text) { return pinlock::ParseDailyDate(text).value(); }

struct Day {
  const char* date;
  std::int32_t lines;  // 0: lost
  DailyEntry entry = DailyEntry::recorded;
};

// Plays the days in the order given and checks the answer to each, so a refused day can stand in
// the list with the entry it should get.
DailyRecord After(const std::vector<Day>& days) {
  DailyRecord record;
  for (const Day& d : days) EXPECT_EQ(record.Record(Date(d.date), d.lines), d.entry) << d.date;
  return record;
}

TEST(DailyRecord, StreaksFollowTheCalendar) {
  struct Case {
    const char* name;
    std::vector<Day> days;
    const char* today;
    std::int32_t played, won, current, best;
  };
  // The four figures are played, won, current and best. In the gap case the streak reaches 2, the
  // 3rd is missed and the 4th starts again at 1, so the best stays 2. In the refused case the 4th
  // leaves no trace, and the 5th and 6th still make a streak of 2.
  const Case cases[] = {
      {"consecutive wins", {{"2027-01-01", 3}, {"2027-01-02", 4}, {"2027-01-03", 2}}, "2027-01-03", 3, 3, 3, 3},
      {"across a month and a year",
       {{"2026-12-30", 5}, {"2026-12-31", 1}, {"2027-01-01", 2}},
       "2027-01-02",
       3,
       3,
       3,
       3},
      {"a gap", {{"2027-01-01", 3}, {"2027-01-02", 4}, {"2027-01-04", 2}}, "2027-01-04", 3, 3, 1, 2},
      {"a loss", {{"2027-01-01", 3}, {"2027-01-02", 0}, {"2027-01-03", 2}}, "2027-01-03", 3, 2, 1, 1},
      {"a repeat counts once",
       {{"2027-01-01", 3}, {"2027-01-02", 4}, {"2027-01-02", 1, DailyEntry::alreadyPlayed}},
       "2027-01-02",
       2,
       2,
       2,
       2},
      {"a date going back is refused",
       {{"2027-01-05", 3}, {"2027-01-04", 2, DailyEntry::dateGoesBack}, {"2027-01-06", 1}},
       "2027-01-06",
       2,
       2,
       2,
       2},
      {"yesterday's win still holds today", {{"2027-01-01", 3}, {"2027-01-02", 4}}, "2027-01-03", 2, 2, 2, 2},
      {"a missed day breaks it", {{"2027-01-01", 3}, {"2027-01-02", 4}}, "2027-01-04", 2, 2, 0, 2},
      {"nothing played", {}, "2027-01-04", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DailyRecord r = After(c.days);
    EXPECT_EQ(r.played, c.played);
    EXPECT_EQ(r.won, c.won);
    // The current streak depends on the day of asking: a win on the 2nd still counts on the 3rd,
    // when that day can yet be played, but gives 0 on the 4th.
    EXPECT_EQ(r.CurrentStreak(Date(c.today)), c.current);
    EXPECT_EQ(r.bestStreak, c.best);
  }
}

TEST(DailyRecord, OneDailyPerDayWithItsResultKept) {
  DailyRecord r = After({{"2027-01-01", 0}, {"2027-01-02", 4}, {"2027-01-03", 4}, {"2027-01-04", 2}});
  // Entry i counts the wins in i + 1 lines: one win in two lines and two in four. The loss is in
  // none of them.
  EXPECT_EQ(r.winsByLines, (std::vector<std::int32_t>{0, 1, 0, 2}));
  EXPECT_TRUE(r.PlayedOn(Date("2027-01-04")));
  EXPECT_FALSE(r.PlayedOn(Date("2027-01-05")));
  EXPECT_EQ(r.lastLines, 2);

  const DailyRecord before = r;
  EXPECT_EQ(r.Record(Date("2027-01-04"), 0), DailyEntry::alreadyPlayed);
  EXPECT_EQ(r.Record(Date("2026-06-01"), 3), DailyEntry::dateGoesBack);
  EXPECT_THROW((void)r.Record(Date("2027-01-05"), -1), std::invalid_argument);
  // The two refusals and the throw must all leave the record untouched, so the checks have to come
  // before any change.
  EXPECT_EQ(r, before);
}

TEST(DailyRecord, DamagedFiguresAreMadeSound) {
  DailyRecord damaged{3, 9, 12, 1, -7, 40, -2, {-1, 2}};
  const DailyRecord sound = damaged.Sanitised();
  // The second and third figures, 9 and 12, are cut to the first, 3, and the fourth is raised from
  // 1 to 3. Both days become kNever, and negative counts become 0 while the 2 is kept.
  EXPECT_EQ(sound, (DailyRecord{3, 3, 3, 3, DailyRecord::kNever, DailyRecord::kNever, 0, {0, 2}}));
  const DailyRecord kept = After({{"2027-01-01", 3}, {"2027-01-02", 0}});
  EXPECT_EQ(kept.Sanitised(), kept);
}

TEST(DailyRecord, APastDailyIsPlayedOnceWithinReachAndCountsApartFromTheStreak) {
  // The reach is thirty days back from this date, which makes 1 January the earliest day and
  // leaves today itself out.
  const auto today = Date("2027-01-31");
  struct Case {
    const char* date;
    std::int32_t lines;
    DailyEntry entry;
  };
  // The record holds a win on 2027-01-30, on its day.
  const Case cases[] = {
      {"2027-01-29", 4, DailyEntry::recorded},
      {"2027-01-29", 2, DailyEntry::alreadyPlayed},  // played late already
      {"2027-01-30", 2, DailyEntry::alreadyPlayed},  // played on its day
      {"2027-01-01", 0, DailyEntry::recorded},       // the thirtieth day before
      {"2026-12-31", 3, DailyEntry::outOfReach},     // the thirty-first
      {"2027-01-31", 3, DailyEntry::outOfReach},     // today's is no past daily
      {"2027-02-01", 3, DailyEntry::outOfReach},
  };
  DailyRecord r = After({{"2027-01-30", 3}});
  // The rows share one record and their order matters: the second is refused only because the
  // first was recorded.
  for (const Case& c : cases) EXPECT_EQ(r.RecordPast(Date(c.date), c.lines, today), c.entry) << c.date;
  EXPECT_EQ(r.ResultOn(Date("2027-01-29")), 4);
  EXPECT_EQ(r.ResultOn(Date("2027-01-30")), 3);
  EXPECT_EQ(r.ResultOn(Date("2027-01-01")), 0) << "a loss is a result too";
  // No result is an empty optional, which keeps an unplayed day apart from a loss, stored as 0.
  EXPECT_EQ(r.ResultOn(Date("2027-01-28")), std::nullopt);
  // Nothing of the day's own figures moves: a missed day played late mends no streak.
  EXPECT_EQ(r.played, 1);
  EXPECT_EQ(r.won, 1);
  EXPECT_EQ(r.streak, 1);
  EXPECT_EQ(r.winsByLines, (std::vector<std::int32_t>{0, 0, 1}));
  // The late plays did not move the last day played, so the 31st follows directly on the win of
  // the 30th and makes the streak 2.
  EXPECT_EQ(r.Record(Date("2027-01-31"), 2), DailyEntry::recorded) << "today's still counts after past ones";
  EXPECT_EQ(r.streak, 2);

  // Days that fall out of reach are forgotten when another is recorded, so the record stays small.
  EXPECT_EQ(r.RecordPast(Date("2027-02-10"), 5, Date("2027-03-05")), DailyEntry::recorded);
  EXPECT_EQ(r.pastDays, (std::vector<std::int32_t>{pinlock::DailyNumber(Date("2027-02-10"))}));
  EXPECT_EQ(r.Sanitised(), r);
}

TEST(DailyRecord, DamagedPastDaysAreCutToWhatPairsUp) {
  DailyRecord damaged;
  // Three days but only two results: the third day has no partner and goes, and the -3 becomes 0.
  damaged.pastDays = {10, 11, 12};
  damaged.pastLines = {-3, 2};
  const DailyRecord sound = damaged.Sanitised();
  EXPECT_EQ(sound.pastDays, (std::vector<std::int32_t>{10, 11}));
  EXPECT_EQ(sound.pastLines, (std::vector<std::int32_t>{0, 2}));
}

class DailyRecordStoreTest : public core_test::StoreTest {};

TEST_F(DailyRecordStoreTest, IsKeptInTheSaveAcrossARestart) {
  EXPECT_EQ(pinlock::LoadDailyRecord(UserStore()), DailyRecord{});
  const DailyRecord played = After({{"2027-01-01", 3}, {"2027-01-02", 5}});
  pinlock::StoreDailyRecord(UserStore(), played);
  // Opens the scene anew, so the second load has to come from what was saved.
  OpenScene();
  EXPECT_EQ(pinlock::LoadDailyRecord(UserStore()), played);
}

TEST_F(DailyRecordStoreTest, ADamagedRecordStartsAfreshAndSaysSo) {
  // Puts text where a number belongs, under the key that the load reads. The capture starts after
  // this, so the error comes from the load.
  pinlock::DAObject<DailyRecord>(UserStore(), "daily", {}).Import(R"({"played":"many"})");
  testing_support::LogCapture log;
  EXPECT_EQ(pinlock::LoadDailyRecord(UserStore()), DailyRecord{});
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "unreadable daily record, starting afresh"));
}

}  // namespace
