#pragma once

#include <string_view>

namespace pinlock {

// Tuning values shared by several parts of the game. Fixed for the whole run.
struct Config {
  // Seconds per cell of a rising line and of the result indicators.
  static constexpr float animationSpeed = 0.15f;
  // Seconds added to every rising line.
  static constexpr float addExtraDelay = 0.0f;
  // Plays every level on the one forced table row (for ad captures); off in the game.
  static constexpr bool adMode = false;
  // Seconds of the coin counter's count-up.
  static constexpr float SUCCESS_ANIMATION_DURATION = 1.0f;
  // Appended to prices and rewards: the text component shows the coin icon, picture 1 of its icon sheet.
  static constexpr std::string_view TEXT_SPRITE_COIN = " <sprite index=1>";
};

}  // namespace pinlock
