/*
 * Keeps the running totals of boards won and lost, each recorded board adding one to its counters
 * through a helper that stops at the largest number. A win lengthens the streak, a loss ends it.
 * Sanitised repairs a copy, so the record it is called on keeps its raw figures.
 */
#include "core/player_statistics.hpp"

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

void PlayerStatistics::RecordWin(std::int32_t lines, bool hard, bool hinted) {
  if (lines < 1) throw std::invalid_argument("a win takes at least one line");
  Count(played);
  Count(won);
  Count(currentStreak);
  bestStreak = std::max(bestStreak, currentStreak);
  // Grows on demand: a first win in 4 lines makes four zeros, then the last becomes 1.
  if (winsByLines.size() < static_cast<std::size_t>(lines)) winsByLines.resize(static_cast<std::size_t>(lines), 0);
  Count(winsByLines[static_cast<std::size_t>(lines - 1)]);
  if (hard) Count(hardWins);
  if (hinted) Count(hintWins);
}

void PlayerStatistics::RecordLoss() {
  Count(played);
  currentStreak = 0;
}

double PlayerStatistics::WinRate() const noexcept { return played > 0 ? static_cast<double>(won) / played : 0.0; }

PlayerStatistics PlayerStatistics::Sanitised() const {
  PlayerStatistics sound = *this;
  for (auto& count : sound.winsByLines) count = std::max(count, 0);
  sound.played = std::max(sound.played, 0);
  // Each bound is repaired before it is used: played 3, won 9, currentStreak 5 become 3, 3, 3.
  sound.won = std::clamp(sound.won, 0, sound.played);
  sound.currentStreak = std::clamp(sound.currentStreak, 0, sound.won);
  sound.bestStreak = std::clamp(sound.bestStreak, sound.currentStreak, sound.won);
  sound.hardWins = std::clamp(sound.hardWins, 0, sound.won);
  sound.hintWins = std::clamp(sound.hintWins, 0, sound.won);
  return sound;
}

}  // namespace pinlock
