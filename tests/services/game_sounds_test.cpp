/*
 * Checks the synthesised effects and music loop as plain sample buffers, with nothing played.
 * Effects run through a parameterised suite at two sample rates, for length, peak, loudness and
 * silence at the ends. The loop is tested for a seamless join and for room under the loudest
 * effect, and the last test ties the sound order to names and bank slots.
 */
#include "services/game_sounds.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>

using pinlock::GameSound;

namespace {

// The largest second difference |x[i+1] - 2x[i] + x[i-1]|: a click (a jump in the signal or its
// slope) shows up here far above anything a smooth tone produces.
float MaxBend(std::span<const float> x, std::size_t from, std::size_t to) {
  float worst = 0.0f;
  // Each step reads both neighbours, so the range starts at 1 at the earliest and stops one short
  // of the end. Fewer than three samples give 0.
  for (std::size_t i = std::max<std::size_t>(from, 1); i + 1 < std::min(to, x.size()); ++i) {
    worst = std::max(worst, std::abs(x[i + 1] - 2.0f * x[i] + x[i - 1]));
  }
  return worst;
}

}  // namespace

class EffectSynthesis : public testing::TestWithParam<std::tuple<GameSound, int>> {};

TEST_P(EffectSynthesis, HasItsLengthReachesItsPeakWithoutClippingAndStartsAndEndsInSilence) {
  const auto [effect, rate] = GetParam();
  const std::vector<float> samples = pinlock::SynthesizeGameSound(effect, rate);
  EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::llround(pinlock::EffectSeconds(effect) * rate)));
  EXPECT_NEAR(engine::GainToDecibels(engine::PeakLevel(samples)), pinlock::EffectPeakDb(effect), 0.01f);
  EXPECT_LT(engine::PeakLevel(samples), 1.0f);
  for (float s : samples) ASSERT_TRUE(std::isfinite(s));
  EXPECT_FLOAT_EQ(samples.front(), 0.0f);
  EXPECT_LT(std::abs(samples.back()), 1e-3f);
  // Audible, not a blip: well above silence over its whole length.
  EXPECT_GT(engine::GainToDecibels(engine::RmsLevel(samples)), pinlock::EffectPeakDb(effect) - 20.0f);
}

TEST_P(EffectSynthesis, IsTheSameEveryTime) {
  const auto [effect, rate] = GetParam();
  // Compared with exact equality, so any noise in a sound has to come out the same on each call.
  EXPECT_EQ(pinlock::SynthesizeGameSound(effect, rate), pinlock::SynthesizeGameSound(effect, rate));
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, EffectSynthesis,
                         testing::Combine(testing::ValuesIn(pinlock::kAllGameSounds), testing::Values(48000, 44100)),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, giving for example win_48000. Five sounds at two rates make
                           // ten cases per test.
                           return std::string(pinlock::GameSoundName(std::get<0>(info.param))) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(MusicLoop, LastsEightBarsIsQuietAndRunsOnIntoItsStartWithoutASeam) {
  for (int rate : {48000, 44100}) {
    const std::vector<float> loop = pinlock::SynthesizeMusicLoop(rate);
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(std::llround(pinlock::kMusicLoopSeconds * rate))) << rate;
    EXPECT_NEAR(engine::GainToDecibels(engine::PeakLevel(loop)), pinlock::kMusicPeakDb, 0.01f);
    const float rmsDb = engine::GainToDecibels(engine::RmsLevel(loop));
    EXPECT_GT(rmsDb, -36.0f);
    EXPECT_LT(rmsDb, -24.0f);

    const std::size_t n = loop.size();
    const float inside = MaxBend(loop, 0, n);
    // The same second difference as in MaxBend, taken across the join: first over samples n-2, n-1
    // and 0, then over n-1, 0 and 1. Neither may exceed the sharpest bend within the loop, so the
    // join is no rougher than the music itself.
    const float acrossEnd = std::abs(loop[0] - 2.0f * loop[n - 1] + loop[n - 2]);
    const float acrossStart = std::abs(loop[1] - 2.0f * loop[0] + loop[n - 1]);
    EXPECT_LE(acrossEnd, inside) << rate;
    EXPECT_LE(acrossStart, inside) << rate;
    // Something is sounding at the seam: the tails of the last bar carry on into the first.
    EXPECT_GT(std::abs(loop[n - 1]) + std::abs(loop[0]) + std::abs(loop[n / 2]), 0.0f);
  }
}

TEST(MusicLoop, IsTheSameEveryTimeAndLeavesHeadroomForTheLoudestEffect) {
  const std::vector<float> loop = pinlock::SynthesizeMusicLoop(22050);
  EXPECT_EQ(loop, pinlock::SynthesizeMusicLoop(22050));
  float loudest = 0.0f;
  for (GameSound e : pinlock::kAllGameSounds)
    loudest = std::max(loudest, engine::DecibelsToGain(pinlock::EffectPeakDb(e)));
  // Adding the two peaks is the worst case, where both fall on the same sample. One effect over
  // the music therefore stays below full scale.
  EXPECT_LT(engine::PeakLevel(loop) + loudest, 1.0f);
}

TEST(GameSoundName, EverySoundHasItsOwnNameAndItsPlaceInTheBank) {
  std::vector<std::string> names;
  for (GameSound e : pinlock::kAllGameSounds) names.emplace_back(pinlock::GameSoundName(e));
  EXPECT_THAT(names, testing::ElementsAre("pinPop", "indicatorTick", "win", "lose", "button"));
  const engine::SoundBank bank = pinlock::GameSoundBank();
  ASSERT_EQ(bank.effects.size(), pinlock::kAllGameSounds.size());
  // The bank is indexed by the enum's value, so reordering the sounds without the bank would make
  // this slot play another sound.
  EXPECT_EQ(bank.effects[static_cast<std::size_t>(GameSound::Win)](8000),
            pinlock::SynthesizeGameSound(GameSound::Win, 8000));
}
