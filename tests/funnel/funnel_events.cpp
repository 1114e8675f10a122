/*
 * Holds a small fixed event log and the per-level counts it must come to, shared by the store and
 * report tests; a change to one needs the other worked out again.
 */
#include "funnel/funnel_events.hpp"

namespace funnel_testing {

using pinlock::funnel::EventKind;
using pinlock::funnel::FunnelEvent;
using pinlock::funnel::LevelCounts;

// Times are in milliseconds. The second session of p2 contains a tab and a backslash, so a store
// that sends events as text must escape them.
std::vector<FunnelEvent> TwoPlayers() {
  constexpr std::int64_t day = 24LL * 3600 * 1000;
  constexpr std::int64_t t0 = 1'767'225'600'000;
  return {
      {"p1", "a", t0 + 1, EventKind::start, 1, 1, 0, 0},
      {"p1", "a", t0 + 2, EventKind::complete, 1, 1, 3, 0},
      {"p1", "a", t0 + 2, EventKind::coinsEarned, 1, 0, 0, 25},
      {"p1", "a", t0 + 3, EventKind::start, 2, 1, 0, 0},
      {"p1", "a", t0 + 4, EventKind::fail, 2, 1, 8, 0},
      {"p1", "a", t0 + 5, EventKind::start, 2, 2, 0, 0},
      {"p1", "a", t0 + 6, EventKind::complete, 2, 2, 7, 0},
      {"p1", "a", t0 + 7, EventKind::video, 2, 0, 0, 0},
      {"p1", "a", t0 + 8, EventKind::coinsSpent, 2, 0, 0, 100},
      {"p2", "b", t0 + 1, EventKind::start, 1, 1, 0, 0},
      {"p2", "b", t0 + 9, EventKind::fail, 1, 1, 8, 0},
      {"p2", "\tc\\", t0 + 10 * day, EventKind::start, 1, 2, 0, 0},
      {"p2", "\tc\\", t0 + 10 * day + 5, EventKind::complete, 1, 2, 4, 0},
  };
}

// On level 1 the wins took 1 and 2 attempts and 3 and 4 lines, hence 3 and 7. Only p1 churned,
// last seen on level 2 ten days before the data ends.
std::vector<LevelCounts> TwoPlayersCounts() {
  //       level reached firstTries firstWins starts wins winAttempts winLines videos in out churned
  return {{1, 2, 2, 1, 3, 2, 3, 7, 0, 25, 0, 0}, {2, 1, 1, 0, 2, 1, 2, 7, 1, 0, 100, 1}};
}

}  // namespace funnel_testing
