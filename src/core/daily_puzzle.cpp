/*
 * Turns calendar dates into day numbers and back, reads and writes them as text, and passes a
 * day's number to the level generator in the place of a level number. Parsing is strict, so a text
 * it accepts comes back unchanged from the formatter. Today's date goes through the same parser
 * when the environment sets it, and otherwise comes from the system clock.
 */
#include "core/daily_puzzle.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace pinlock {

using namespace std::chrono;

namespace {

// The loop turns away a minus sign, which from_chars would accept; an empty text passes the loop
// and fails in from_chars.
std::optional<int> Digits(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::int32_t DailyNumber(DailyDate date) {
  return static_cast<std::int32_t>(sys_days{date}.time_since_epoch().count());
}

DailyDate DailyDateOf(std::int32_t number) { return DailyDate{sys_days{std::chrono::days{number}}}; }

std::optional<DailyDate> ParseDailyDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = Digits(text.substr(0, 4));
  const auto m = Digits(text.substr(5, 2));
  const auto d = Digits(text.substr(8, 2));
  if (!y || !m || !d || *y < 2000) return std::nullopt;
  const DailyDate date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
  // A year_month_day can hold an impossible date, so 2023-02-29 gets this far and is refused here.
  if (!date.ok()) return std::nullopt;
  return date;
}

std::string FormatDailyDate(DailyDate date) {
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

DailyDate LocalToday() {
  // A variable that is set but empty counts as unset.
  if (const char* set = std::getenv("PINLOCK_TODAY"); set != nullptr && *set != '\0') {
    const auto date = ParseDailyDate(set);
    if (!date) throw std::invalid_argument(fmt::format("PINLOCK_TODAY \"{}\" is not a date YYYY-MM-DD", set));
    return *date;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 stand for January 2024.
  return DailyDate{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                   day{static_cast<unsigned>(local.tm_mday)}};
}

LevelPuzzle GenerateDailyPuzzle(const LevelEntry& dailyRow, DailyDate date, std::int32_t maxPinId,
                                engine::Random& random) {
  return GeneratePuzzle(dailyRow, DailyNumber(date), maxPinId, random);
}

}  // namespace pinlock
