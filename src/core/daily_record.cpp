/*
 * Keeps the running figures of the dailies: counts, streaks and wins by number of lines. Record
 * moves them forward and takes only days later than the last one played, while RecordPast files a
 * late daily in two parallel lists and leaves the figures alone. Sanitised brings values from a
 * save back into range.
 */
#include "core/daily_record.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace pinlock {
namespace {

// A count edited up to the largest number stays there instead of wrapping round.
void Count(std::int32_t& n) {
  if (n < std::numeric_limits<std::int32_t>::max()) ++n;
}

}  // namespace

DailyEntry DailyRecord::Record(DailyDate date, std::int32_t lines) {
  if (lines < 0) throw std::invalid_argument("a daily takes no negative number of lines");
  const std::int32_t day = DailyNumber(date);
  if (day == lastPlayedDay) return DailyEntry::alreadyPlayed;
  if (day < lastPlayedDay) return DailyEntry::dateGoesBack;
  Count(played);
  lastPlayedDay = day;
  lastLines = lines;
  if (lines == 0) {
    streak = 0;
    return DailyEntry::recorded;
  }
  Count(won);
  // Wins on days 100 and 101 extend the streak; wins on 100 and 102 restart it at 1. kNever is
  // tested apart because its -1 would pass for the day before day 0.
  if (lastWonDay != kNever && lastWonDay == day - 1) {
    Count(streak);
  } else {
    streak = 1;
  }
  lastWonDay = day;
  bestStreak = std::max(bestStreak, streak);
  // A win in 3 lines is counted at index 2, so a shorter list first grows to 3 entries, the new
  // ones 0.
  if (winsByLines.size() < static_cast<std::size_t>(lines)) winsByLines.resize(static_cast<std::size_t>(lines), 0);
  Count(winsByLines[static_cast<std::size_t>(lines - 1)]);
  return DailyEntry::recorded;
}

DailyEntry DailyRecord::RecordPast(DailyDate date, std::int32_t lines, DailyDate today) {
  if (lines < 0) throw std::invalid_argument("a daily takes no negative number of lines");
  const std::int32_t day = DailyNumber(date);
  const std::int32_t first = DailyNumber(today) - kPastDays;
  // With today as day 1000, days 970 to 999 are open; today itself belongs to Record.
  if (day < first || day >= DailyNumber(today)) return DailyEntry::outOfReach;
  if (ResultOn(date)) return DailyEntry::alreadyPlayed;
  std::vector<std::int32_t> days;
  std::vector<std::int32_t> results;
  for (std::size_t i = 0; i < pastDays.size() && i < pastLines.size(); ++i) {
    // Entries that have left the window are dropped while copying, which keeps the lists from
    // growing without end.
    if (pastDays[i] < first) continue;
    days.push_back(pastDays[i]);
    results.push_back(pastLines[i]);
  }
  days.push_back(day);
  results.push_back(lines);
  pastDays = std::move(days);
  pastLines = std::move(results);
  return DailyEntry::recorded;
}

std::optional<std::int32_t> DailyRecord::ResultOn(DailyDate date) const noexcept {
  const std::int32_t day = DailyNumber(date);
  if (day == lastPlayedDay) return lastLines;
  for (std::size_t i = 0; i < pastDays.size() && i < pastLines.size(); ++i) {
    if (pastDays[i] == day) return pastLines[i];
  }
  return std::nullopt;
}

bool DailyRecord::PlayedOn(DailyDate date) const noexcept { return lastPlayedDay == DailyNumber(date); }

std::int32_t DailyRecord::CurrentStreak(DailyDate today) const noexcept {
  // A last win later than `today`, as after a clock set back, also counts 0.
  const std::int32_t day = DailyNumber(today);
  // Yesterday's win still holds the streak until today has passed.
  if (lastWonDay == kNever || lastWonDay < day - 1 || lastWonDay > day) return 0;
  return streak;
}

DailyRecord DailyRecord::Sanitised() const {
  DailyRecord sound = *this;
  for (auto& count : sound.winsByLines) count = std::max(count, 0);
  sound.played = std::max(sound.played, 0);
  // Each upper bound was repaired just before it is used, so the order matters: std::clamp needs
  // its low bound no higher than its high one. Played 5, won 9, streak 12 becomes 5, 5, 5.
  sound.won = std::clamp(sound.won, 0, sound.played);
  sound.streak = std::clamp(sound.streak, 0, sound.won);
  sound.bestStreak = std::clamp(sound.bestStreak, sound.streak, sound.won);
  sound.lastPlayedDay = std::max(sound.lastPlayedDay, kNever);
  sound.lastWonDay = std::clamp(sound.lastWonDay, kNever, sound.lastPlayedDay);
  sound.lastLines = std::max(sound.lastLines, 0);
  const std::size_t past = std::min({sound.pastDays.size(), sound.pastLines.size(), std::size_t{kPastDays}});
  sound.pastDays.resize(past);
  sound.pastLines.resize(past);
  for (auto& lines : sound.pastLines) lines = std::max(lines, 0);
  return sound;
}

}  // namespace pinlock
