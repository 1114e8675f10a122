#pragma once

#include <cstdint>
#include <memory>

namespace pinlock {

class Level;
// Levels are shared and never changed; a level start makes a new one.
using LevelPtr = std::shared_ptr<const Level>;

// The level being played: its number (1 for the first) and the count of level starts in this run.
// A daily lock is played with the level number of the level the player is on, so finishing it
// changes nothing of the level progression; `dailyDay` is its DailyNumber.
class Level {
 public:
  static constexpr std::int32_t kNoDaily = -1;

  Level(std::int32_t number, std::int32_t version, std::int32_t dailyDay = kNoDaily) noexcept
      : number_(number), version_(version), dailyDay_(dailyDay) {}

  [[nodiscard]] std::int32_t number() const noexcept { return number_; }
  [[nodiscard]] std::int32_t version() const noexcept { return version_; }
  [[nodiscard]] bool isDaily() const noexcept { return dailyDay_ != kNoDaily; }
  [[nodiscard]] std::int32_t dailyDay() const noexcept { return dailyDay_; }

  // The stored level number, at version 0. Reads the user store.
  [[nodiscard]] static LevelPtr Initial();

 private:
  std::int32_t number_;
  std::int32_t version_;
  std::int32_t dailyDay_;
};

}  // namespace pinlock
