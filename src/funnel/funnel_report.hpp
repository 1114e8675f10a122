#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "funnel/event_reader.hpp"
#include "funnel/funnel_store.hpp"

namespace pinlock::funnel {

// A share with its 95 % interval (Wilson's score interval, sound for small counts and for 0 and 1).
struct Share {
  double value = 0.0;
  double low = 0.0;
  double high = 0.0;
  std::int64_t of = 0;  // the count it is a share of; 0: no data
};
[[nodiscard]] Share WilsonShare(std::int64_t hits, std::int64_t of);

// One row of the funnel: what designers tune a level by.
struct LevelFunnel {
  LevelCounts counts;
  Share firstTryWin;        // of the first attempts that ended
  double attemptsPerWin;    // the mean attempt number of a win (1: won at the first try)
  Share churn;              // of the players who reached the level
  double linesPerWin;       // mean lines used on a win
  double videosPerAttempt;  // rewarded videos per attempt begun
};

[[nodiscard]] std::vector<LevelFunnel> BuildFunnel(std::span<const LevelCounts> counts);

// A level whose first-try win rate falls more than `maxDrop` below both neighbours' beyond the intervals:
// the top of its interval lies more than `maxDrop` under the bottom of each neighbour's.
struct Drop {
  std::int32_t level = 0;
  std::string what;
};
[[nodiscard]] std::vector<Drop> FindDrops(std::span<const LevelFunnel> rows, double maxDrop);

// The table for people, then what was read.
void WriteTable(std::ostream& out, std::span<const LevelFunnel> rows, const ReadStats& stats);
void WriteCsv(std::ostream& out, std::span<const LevelFunnel> rows);

}  // namespace pinlock::funnel
