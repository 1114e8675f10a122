#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace pinlock {

// What makes one player's analytics lines readable beside everyone else's: the install's player id
// (random, never derived from the device id), the session id of this run, the time of each line, and
// the attempt number at the level being played. The funnel (docs/analytics-events.md) reads these.
class PlayerTrail {
 public:
  // Milliseconds since the Unix epoch, UTC.
  using Clock = std::function<std::int64_t()>;

  PlayerTrail(std::string player, std::string session, Clock clock);

  // The trail of this install: the player id and the attempt at the current level are kept in `file`
  // (made with a new random player id when missing; a damaged one is replaced and logged), the session
  // is new and the clock is the system's. Throws std::runtime_error when no random bytes are to be had.
  [[nodiscard]] static std::shared_ptr<PlayerTrail> Kept(std::filesystem::path file);
  // `bytes` random bytes as lower-case hex.
  [[nodiscard]] static std::string RandomId(std::size_t bytes);

  void SetSession(std::string session) { session_ = std::move(session); }
  // The player, session and time fields, in that order, first in every line.
  void Stamp(nlohmann::ordered_json& line) const;
  // The attempt a progression line at `level` belongs to: a start opens the next attempt at that
  // level (the first at a level not played last), a fail or a win closes the current one.
  std::int32_t Attempt(bool start, std::string_view level);

  [[nodiscard]] const std::string& player() const noexcept { return player_; }
  [[nodiscard]] const std::string& session() const noexcept { return session_; }

 private:
  void Keep();

  std::string player_;
  std::string session_;
  Clock clock_;
  std::string level_;
  std::int32_t attempt_ = 0;
  std::filesystem::path file_;  // empty: kept in memory only
  bool reportedFailure_ = false;
};

}  // namespace pinlock
