#pragma once

#include <cstdint>
#include <vector>

#include "funnel/funnel_event.hpp"

namespace pinlock::funnel {

// One level's counts, as a database sums them. Every figure of the report derives from these whole
// numbers, so two databases that agree on them print the same report.
struct LevelCounts {
  std::int32_t level = 0;
  std::int64_t reached = 0;     // players with a start here
  std::int64_t firstTries = 0;  // first attempts that ended (a win or a fail)
  std::int64_t firstWins = 0;   // of those, wins
  std::int64_t starts = 0;      // attempts begun
  std::int64_t wins = 0;
  std::int64_t winAttempts = 0;  // the attempt numbers of the wins, added up
  std::int64_t winLines = 0;     // the lines the wins used, added up
  std::int64_t videos = 0;       // rewarded videos watched to the reward
  std::int64_t coinsEarned = 0;
  std::int64_t coinsSpent = 0;
  std::int64_t churned = 0;  // players last seen here and not for the churn window since

  friend bool operator==(const LevelCounts&, const LevelCounts&) = default;
};

// A player counts as churned at a level when their last event is there and at least this long before
// the last event of the whole data.
inline constexpr std::int64_t kChurnWindowMs = 7LL * 24 * 60 * 60 * 1000;

// max(time * kLevelSpan + level) over a player's events gives the level of their last event (the
// highest one at a tie) in one aggregate, the same in both databases.
inline constexpr std::int64_t kLevelSpan = kMaxLevel + 1;

// Where the events go and the counts come from.
class FunnelStore {
 public:
  virtual ~FunnelStore() = default;
  virtual void Add(const FunnelEvent& event) = 0;
  // Everything added is in the database.
  virtual void Flush() = 0;
  // The counts of every level with events, in level order.
  [[nodiscard]] virtual std::vector<LevelCounts> Count() = 0;
};

}  // namespace pinlock::funnel
