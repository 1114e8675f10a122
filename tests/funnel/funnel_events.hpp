#pragma once

#include <vector>

#include "funnel/funnel_event.hpp"
#include "funnel/funnel_store.hpp"

namespace funnel_testing {

// Two players over ten days, with every kind of event, and the counts they come to.
//   p1 wins level 1 at once, fails level 2 once, wins it, watches a video and shops, and is not seen again.
//   p2 fails level 1, and ten days later wins it at the second attempt.
[[nodiscard]] std::vector<pinlock::funnel::FunnelEvent> TwoPlayers();
[[nodiscard]] std::vector<pinlock::funnel::LevelCounts> TwoPlayersCounts();

}  // namespace funnel_testing
