#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/level_entry.hpp"
#include "core/level_generator.hpp"
#include "engine/random.hpp"

namespace pinlock {

// One puzzle per calendar day, the same for every player on that date: the day's number drives the
// level generator over the designer's daily row, as a level number drives it over the level table.
using DailyDate = std::chrono::year_month_day;

// Days since 1970-01-01, so consecutive dates give consecutive numbers.
[[nodiscard]] std::int32_t DailyNumber(DailyDate date);
[[nodiscard]] DailyDate DailyDateOf(std::int32_t number);

// "YYYY-MM-DD", a real date of the years 2000 to 9999; nothing otherwise.
[[nodiscard]] std::optional<DailyDate> ParseDailyDate(std::string_view text);
[[nodiscard]] std::string FormatDailyDate(DailyDate date);

// The player's local date; $PINLOCK_TODAY ("YYYY-MM-DD") sets it, so tests and a designer trying
// tomorrow's puzzle need no changed system clock. std::invalid_argument names a malformed value.
[[nodiscard]] DailyDate LocalToday();

[[nodiscard]] LevelPuzzle GenerateDailyPuzzle(const LevelEntry& dailyRow, DailyDate date, std::int32_t maxPinId,
                                              engine::Random& random);

}  // namespace pinlock
