#include "engine/audio_synth.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>

using engine::Effect;

namespace {

// The largest second difference |x[i+1] - 2x[i] + x[i-1]|: a click (a jump in the signal or its
// slope) shows up here far above anything a smooth tone produces.
float MaxBend(std::span<const float> x, std::size_t from, std::size_t to) {
  float worst = 0.0f;
  for (std::size_t i = std::max<std::size_t>(from, 1); i + 1 < std::min(to, x.size()); ++i) {
    worst = std::max(worst, std::abs(x[i + 1] - 2.0f * x[i] + x[i - 1]));
  }
  return worst;
}

}  // namespace

class EffectSynthesis : public testing::TestWithParam<std::tuple<Effect, int>> {};

TEST_P(EffectSynthesis, HasItsLengthReachesItsPeakWithoutClippingAndStartsAndEndsInSilence) {
  const auto [effect, rate] = GetParam();
  const std::vector<float> samples = engine::SynthesizeEffect(effect, rate);
  EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::llround(engine::EffectSeconds(effect) * rate)));
  EXPECT_NEAR(engine::GainToDecibels(engine::PeakLevel(samples)), engine::EffectPeakDb(effect), 0.01f);
  EXPECT_LT(engine::PeakLevel(samples), 1.0f);
  for (float s : samples) ASSERT_TRUE(std::isfinite(s));
  EXPECT_FLOAT_EQ(samples.front(), 0.0f);
  EXPECT_LT(std::abs(samples.back()), 1e-3f);
  // Audible, not a blip: well above silence over its whole length.
  EXPECT_GT(engine::GainToDecibels(engine::RmsLevel(samples)), engine::EffectPeakDb(effect) - 20.0f);
}

TEST_P(EffectSynthesis, IsTheSameEveryTime) {
  const auto [effect, rate] = GetParam();
  EXPECT_EQ(engine::SynthesizeEffect(effect, rate), engine::SynthesizeEffect(effect, rate));
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, EffectSynthesis,
                         testing::Combine(testing::ValuesIn(engine::kAllEffects), testing::Values(48000, 44100)),
                         [](const auto& info) {
                           return std::string(engine::EffectName(std::get<0>(info.param))) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(MusicLoop, LastsEightBarsIsQuietAndRunsOnIntoItsStartWithoutASeam) {
  for (int rate : {48000, 44100}) {
    const std::vector<float> loop = engine::SynthesizeMusicLoop(rate);
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(std::llround(engine::kMusicLoopSeconds * rate))) << rate;
    EXPECT_NEAR(engine::GainToDecibels(engine::PeakLevel(loop)), engine::kMusicPeakDb, 0.01f);
    const float rmsDb = engine::GainToDecibels(engine::RmsLevel(loop));
    EXPECT_GT(rmsDb, -36.0f);
    EXPECT_LT(rmsDb, -24.0f);

    const std::size_t n = loop.size();
    const float inside = MaxBend(loop, 0, n);
    const float acrossEnd = std::abs(loop[0] - 2.0f * loop[n - 1] + loop[n - 2]);
    const float acrossStart = std::abs(loop[1] - 2.0f * loop[0] + loop[n - 1]);
    EXPECT_LE(acrossEnd, inside) << rate;
    EXPECT_LE(acrossStart, inside) << rate;
    // Something is sounding at the seam: the tails of the last bar carry on into the first.
    EXPECT_GT(std::abs(loop[n - 1]) + std::abs(loop[0]) + std::abs(loop[n / 2]), 0.0f);
  }
}

TEST(MusicLoop, IsTheSameEveryTimeAndLeavesHeadroomForTheLoudestEffect) {
  const std::vector<float> loop = engine::SynthesizeMusicLoop(22050);
  EXPECT_EQ(loop, engine::SynthesizeMusicLoop(22050));
  float loudest = 0.0f;
  for (Effect e : engine::kAllEffects) loudest = std::max(loudest, engine::DecibelsToGain(engine::EffectPeakDb(e)));
  EXPECT_LT(engine::PeakLevel(loop) + loudest, 1.0f);
}

TEST(ToInt16, ScalesRoundsAndClampsToTheSixteenBitRange) {
  const std::vector<float> in{0.0f, 1.0f, -1.0f, 0.5f, 1.5f, -2.0f, std::numeric_limits<float>::quiet_NaN()};
  EXPECT_THAT(engine::ToInt16(in), testing::ElementsAre(0, 32767, -32767, 16384, 32767, -32767, 0));
}

TEST(Decibels, ConvertBothWays) {
  EXPECT_NEAR(engine::DecibelsToGain(-6.0206f), 0.5f, 1e-4f);
  EXPECT_NEAR(engine::GainToDecibels(engine::DecibelsToGain(-18.0f)), -18.0f, 1e-4f);
  EXPECT_TRUE(std::isinf(engine::GainToDecibels(0.0f)));
}
