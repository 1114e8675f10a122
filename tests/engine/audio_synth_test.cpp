/*
 * Checks tone rendering, the conversion of float samples to 16-bit integers and the decibel
 * conversions, using small inputs whose answers can be worked out by hand.
 */
#include "engine/audio_synth.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>

TEST(RenderTones, HasItsLengthItsPeakAndCarriesATailAcrossTheEndOnlyWhenWrapping) {
  // The tone ends at 1.2 s in a buffer of 1 s, so 0.2 s, or 200 samples, spill over. Wrapping puts
  // them at the start, where the first 100 samples are examined.
  const std::vector<engine::Tone> late{engine::Tone{.start = 0.9, .length = 0.3, .frequency = 220.0}};
  const std::vector<float> cut = engine::RenderTones(1000, 1.0, late, -6.0f, false);
  const std::vector<float> wrapped = engine::RenderTones(1000, 1.0, late, -6.0f, true);
  ASSERT_EQ(cut.size(), 1000u);
  EXPECT_NEAR(engine::GainToDecibels(engine::PeakLevel(cut)), -6.0f, 0.01f);
  EXPECT_EQ(engine::PeakLevel(std::span(cut).first(100)), 0.0f);
  EXPECT_GT(engine::PeakLevel(std::span(wrapped).first(100)), 0.0f);
  EXPECT_TRUE(engine::RenderTones(1000, 0.5, {}, -6.0f, false) == std::vector<float>(500, 0.0f));
}

TEST(ToInt16, ScalesRoundsAndClampsToTheSixteenBitRange) {
  // Full scale is 32767 on both sides, so -1 gives -32767. 0.5 gives 16383.5, which rounds to
  // 16384, and NaN becomes silence.
  const std::vector<float> in{0.0f, 1.0f, -1.0f, 0.5f, 1.5f, -2.0f, std::numeric_limits<float>::quiet_NaN()};
  EXPECT_THAT(engine::ToInt16(in), testing::ElementsAre(0, 32767, -32767, 16384, 32767, -32767, 0));
}

TEST(Decibels, ConvertBothWays) {
  EXPECT_NEAR(engine::DecibelsToGain(-6.0206f), 0.5f, 1e-4f);
  EXPECT_NEAR(engine::GainToDecibels(engine::DecibelsToGain(-18.0f)), -18.0f, 1e-4f);
  EXPECT_TRUE(std::isinf(engine::GainToDecibels(0.0f)));
}

TEST(RenderTones, MakesNothingOnceToldToStop) {
  const std::atomic<bool> stop{true};
  EXPECT_TRUE(
      engine::RenderTones(8000, 1.0, {engine::Tone{.length = 1.0, .frequency = 440.0}}, -6.0f, true, &stop).empty());
}
