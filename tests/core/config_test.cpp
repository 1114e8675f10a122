/*
 * Checks the coin tag appended to prices and a few timing constants of Config.
 */
#include "core/config.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pinlock {
namespace {

TEST(Config, CoinTagFollowsAPriceAfterOneSpace) {
  EXPECT_EQ(std::to_string(120) + std::string(Config::TEXT_SPRITE_COIN), "120 <sprite index=1>");
}

TEST(Config, RisingLineOfFourCellsWaitsSixTenthsOfASecondBeyondItsTimer) {
  // EXPECT_FLOAT_EQ tolerates the rounding of the float sum, which an exact comparison would not.
  EXPECT_FLOAT_EQ(4 * Config::animationSpeed + Config::addExtraDelay, 0.6f);
  EXPECT_FALSE(Config::adMode);
  EXPECT_FLOAT_EQ(Config::SUCCESS_ANIMATION_DURATION, 1.0f);
}

}  // namespace
}  // namespace pinlock
