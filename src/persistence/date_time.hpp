#pragma once

#include <chrono>
#include <cstdint>

namespace pinlock {

// Stored date-times are whole Unix seconds. A `sys_time` is an instant (UTC); a `local_time` is a
// wall-clock reading on this device, converted with the time zone's offset at that date.
using DateTime = std::chrono::sys_seconds;

// Whole seconds since 1970-01-01 00:00:00 UTC, rounded down. std::out_of_range outside the years 1 to 9999.
[[nodiscard]] std::int64_t ToTimestamp(std::chrono::sys_seconds instant);
[[nodiscard]] std::int64_t ToTimestamp(std::chrono::local_seconds wallClock);
template <class Duration>
[[nodiscard]] std::int64_t ToTimestamp(std::chrono::sys_time<Duration> instant) {
  return ToTimestamp(std::chrono::floor<std::chrono::seconds>(instant));
}
template <class Duration>
[[nodiscard]] std::int64_t ToTimestamp(std::chrono::local_time<Duration> wallClock) {
  return ToTimestamp(std::chrono::floor<std::chrono::seconds>(wallClock));
}
// The UTC date-time; std::out_of_range outside the years 1 to 9999.
[[nodiscard]] DateTime ToDateTime(std::int64_t timestamp);

}  // namespace pinlock
