#include <gtest/gtest.h>

#include "services/haptics.hpp"

using pinlock::HapticsRecorder;

// A long session plays far more effects than tests read back: only the latest are kept.
TEST(HapticsRecorderTest, KeepsOnlyTheLatestEffectsButCountsEveryOne) {
  HapticsRecorder haptics;
  const auto played = static_cast<std::int64_t>(HapticsRecorder::kKept) + 10;
  for (std::int64_t i = 0; i < played; ++i) haptics.Vibrate({0, i}, -1);
  const auto effects = haptics.Effects();
  ASSERT_EQ(effects.size(), HapticsRecorder::kKept);
  EXPECT_EQ(effects.front().pattern, (pinlock::VibrationPattern{0, 10}));
  EXPECT_EQ(effects.back().pattern, (pinlock::VibrationPattern{0, played - 1}));
  EXPECT_EQ(haptics.PlayedCount(), played);

  haptics.Clear();
  haptics.Pop();
  ASSERT_EQ(haptics.Effects().size(), 1u);
  EXPECT_EQ(haptics.Effects().front().name, "pop");
  EXPECT_EQ(haptics.PlayedCount(), 1);
}
