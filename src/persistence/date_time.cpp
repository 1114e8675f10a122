/*
 * Conversions between date-times and Unix seconds all pass through one range check. Instants need
 * only that check, while wall-clock readings are split into calendar fields and handed to mktime,
 * which applies the device's time zone.
 */
#include "persistence/date_time.hpp"

#include <ctime>
#include <stdexcept>
#include <string>

namespace pinlock {
namespace {

constexpr std::int64_t kFirst = -62135596800;  // 0001-01-01 00:00:00 UTC
constexpr std::int64_t kLast = 253402300799;   // 9999-12-31 23:59:59 UTC

std::int64_t Checked(std::int64_t timestamp) {
  if (timestamp < kFirst || timestamp > kLast) {
    throw std::out_of_range("date-time " + std::to_string(timestamp) + " s is outside the years 1 to 9999");
  }
  return timestamp;
}

}  // namespace

std::int64_t ToTimestamp(std::chrono::sys_seconds instant) { return Checked(instant.time_since_epoch().count()); }

std::int64_t ToTimestamp(std::chrono::local_seconds wallClock) {
  using namespace std::chrono;
  // floor, not truncation, keeps the time of day from going negative before 1970: 1969-12-31 23:00
  // gives day -1 and 23 h, not day 0 and -1 h.
  const local_days day = floor<days>(wallClock);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{wallClock - day};
  std::tm fields{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is 124 and 2.
  fields.tm_year = static_cast<int>(date.year()) - 1900;
  fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  fields.tm_hour = static_cast<int>(time.hours().count());
  fields.tm_min = static_cast<int>(time.minutes().count());
  fields.tm_sec = static_cast<int>(time.seconds().count());
  fields.tm_isdst = -1;  // let the zone say whether summer time applies at that date
  fields.tm_wday = -1;
  const std::time_t converted = std::mktime(&fields);
  // -1 is also a real instant; mktime marks success by filling in the week day.
  if (fields.tm_wday == -1) throw std::out_of_range("local date-time cannot be converted to UTC");
  // Checked after conversion, since the zone's offset can carry a reading near either limit across
  // it.
  return Checked(static_cast<std::int64_t>(converted));
}

DateTime ToDateTime(std::int64_t timestamp) { return DateTime(std::chrono::seconds(Checked(timestamp))); }

}  // namespace pinlock
