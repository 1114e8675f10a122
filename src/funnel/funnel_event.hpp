#pragma once

#include <cstdint>
#include <string>

namespace pinlock::funnel {

// What the funnel keeps of an analytics line. The numbers are stored as they are in both databases.
enum class EventKind : std::uint8_t {
  start = 1,        // a level's board was created
  complete = 2,     // a win
  fail = 3,         // the last line failed
  coinsEarned = 4,  // coins paid in (a win, a video)
  coinsSpent = 5,   // coins paid out (the shop)
  video = 6,        // a rewarded video watched to its reward
};

// The highest level number the funnel takes: a line naming a higher one is counted as bad.
inline constexpr std::int32_t kMaxLevel = 999'999;

struct FunnelEvent {
  std::string player;
  std::string session;
  std::int64_t time = 0;  // milliseconds since the Unix epoch
  EventKind kind = EventKind::start;
  std::int32_t level = 0;    // for resources and videos: the level the player last started
  std::int32_t attempt = 0;  // progression only
  std::int32_t lines = 0;    // a win or a fail: the lines used
  std::int64_t amount = 0;   // coins

  friend bool operator==(const FunnelEvent&, const FunnelEvent&) = default;
};

}  // namespace pinlock::funnel
