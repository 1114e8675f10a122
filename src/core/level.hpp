#pragma once

#include <cstdint>
#include <memory>

namespace pinlock {

class Level;
// Levels are shared and never changed; a level start makes a new one.
using LevelPtr = std::shared_ptr<const Level>;

// The level being played: its number (1 for the first) and the count of level starts in this run.
class Level {
 public:
  Level(std::int32_t number, std::int32_t version) noexcept : number_(number), version_(version) {}

  [[nodiscard]] std::int32_t number() const noexcept { return number_; }
  [[nodiscard]] std::int32_t version() const noexcept { return version_; }

  // The stored level number, at version 0. Reads the user store.
  [[nodiscard]] static LevelPtr Initial();

 private:
  std::int32_t number_;
  std::int32_t version_;
};

}  // namespace pinlock
