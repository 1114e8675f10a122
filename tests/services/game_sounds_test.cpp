/*
 * Checks the synthesized sounds by measuring their samples: length, peak, average level, pitch and
 * smoothness, with no audio device involved. The effect tests run for each sound at two sample
 * rates, while the music tests look at the point where the loop meets its own start. The rest
 * check that ids from GameSound and PinLandingSound lead to the matching entry in the bank, and
 * that pitches keep their order. MaxBend and Pitch are the two measuring tools.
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
  // Each step needs a neighbour on both sides, so the scan starts at 1 at the earliest and stops
  // one short of the end. A steady ramp such as 0, 0.1, 0.2 gives about 0, while a jump 0, 0, 1
  // gives 1. Fewer than three samples give 0.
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
  // The length is rounded to the nearest sample, which matters at 44100 Hz, where a duration need
  // not come to a whole number.
  EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::llround(pinlock::EffectSeconds(effect) * rate)));
  EXPECT_NEAR(engine::GainToDecibels(engine::PeakLevel(samples)), pinlock::EffectPeakDb(effect), 0.01f);
  EXPECT_LT(engine::PeakLevel(samples), 1.0f);
  for (float s : samples) ASSERT_TRUE(std::isfinite(s));
  // Starting at zero and ending near it keeps the effect from clicking when it is played on its
  // own.
  EXPECT_FLOAT_EQ(samples.front(), 0.0f);
  EXPECT_LT(std::abs(samples.back()), 1e-3f);
  // Audible, not a blip: well above silence over its whole length.
  EXPECT_GT(engine::GainToDecibels(engine::RmsLevel(samples)), pinlock::EffectPeakDb(effect) - 20.0f);
}

TEST_P(EffectSynthesis, IsTheSameEveryTime) {
  const auto [effect, rate] = GetParam();
  EXPECT_EQ(pinlock::SynthesizeGameSound(effect, rate), pinlock::SynthesizeGameSound(effect, rate));
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, EffectSynthesis,
                         testing::Combine(testing::ValuesIn(pinlock::kAllGameSounds), testing::Values(48000, 44100)),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores here, and each
                           // name must be unique, hence the rate at the end, as in markOk_48000.
                           return std::string(pinlock::GameSoundName(std::get<0>(info.param))) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(MusicLoop, LastsEightBarsIsQuietAndRunsOnIntoItsStartWithoutASeam) {
  for (int rate : {48000, 44100}) {
    const std::vector<float> loop = pinlock::SynthesizeMusicLoop(rate);
    // An assertion that stops the test, because the seam checks below index from the end of the
    // loop.
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(std::llround(pinlock::kMusicLoopSeconds * rate))) << rate;
    EXPECT_NEAR(engine::GainToDecibels(engine::PeakLevel(loop)), pinlock::kMusicPeakDb, 0.01f);
    const float rmsDb = engine::GainToDecibels(engine::RmsLevel(loop));
    EXPECT_GT(rmsDb, -36.0f);
    EXPECT_LT(rmsDb, -24.0f);

    const std::size_t n = loop.size();
    const float inside = MaxBend(loop, 0, n);
    // Treats the loop as a ring: the sample after the last is the first. This line measures the
    // bend centred on the last sample and the next line the one centred on the first. Neither may
    // exceed the sharpest bend inside the loop, which MaxBend finds without crossing the seam.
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
  // In the worst case both peaks fall on the same sample and add up. They are added as linear
  // gains, since decibels do not add.
  EXPECT_LT(engine::PeakLevel(loop) + loudest, 1.0f);
}

TEST(GameSoundName, EverySoundHasItsOwnNameAndItsPlaceInTheBank) {
  std::vector<std::string> names;
  for (GameSound e : pinlock::kAllGameSounds) names.emplace_back(pinlock::GameSoundName(e));
  EXPECT_THAT(names, testing::ElementsAre("markOk", "markNotInPlace", "markKo", "lockOpen", "win", "lose", "refused",
                                          "coinCount", "gift", "unlock", "button", "pinLand"));
  const engine::SoundBank bank = pinlock::GameSoundBank();
  // PinLand's single place is taken by a run of kPinLandPitches landings, hence the minus one. It
  // is last among the sounds, so the run shifts no other id.
  ASSERT_EQ(bank.effects.size(), pinlock::kAllGameSounds.size() - 1 + pinlock::kPinLandPitches);
  EXPECT_EQ(bank.effects[static_cast<std::size_t>(GameSound::Win)](8000),
            pinlock::SynthesizeGameSound(GameSound::Win, 8000));
  EXPECT_EQ(bank.effects[static_cast<std::size_t>(pinlock::PinLandingSound(3))](8000),
            pinlock::SynthesizePinLanding(3, 8000));
  EXPECT_EQ(pinlock::PinLandingSound(0), static_cast<engine::SoundId>(GameSound::PinLand));
  // Past the widest line the landing stays on the top note, inside the bank.
  EXPECT_EQ(pinlock::PinLandingSound(25), pinlock::PinLandingSound(pinlock::kPinLandPitches - 1));
  // Cells below zero are held at the first note, so the id cannot slip back onto the sound before
  // the landings.
  EXPECT_EQ(pinlock::PinLandingSound(-3), pinlock::PinLandingSound(0));
}

namespace {

// The strongest frequency of `samples` between 100 Hz and 4 kHz, by a plain scan of the spectrum.
double Pitch(const std::vector<float>& samples, int rate) {
  double best = 0.0;
  double bestPower = -1.0;
  // At most a twentieth of a second is read, 800 samples at 16 kHz, which keeps the scan short and
  // measures the start of the sound.
  const std::size_t n = std::min<std::size_t>(samples.size(), static_cast<std::size_t>(rate / 20));
  // Steps by ratio, half a percent each, so the precision is the same for low and high notes. The
  // range takes about 740 steps.
  for (double f = 100.0; f < 4000.0; f *= 1.005) {
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const double phase = 2.0 * 3.14159265358979 * f * static_cast<double>(i) / rate;
      re += samples[i] * std::cos(phase);
      im += samples[i] * std::sin(phase);
    }
    // Starting from -1 lets the first frequency always win, so silence gives 100 Hz. On a tie the
    // lower frequency stays.
    if (re * re + im * im > bestPower) {
      bestPower = re * re + im * im;
      best = f;
    }
  }
  return best;
}

}  // namespace

TEST(PinLanding, RisesInPitchAlongTheLineAtOneLevel) {
  constexpr int kRate = 16000;
  double previous = 0.0;
  for (int cell = 0; cell < pinlock::kPinLandPitches; ++cell) {
    const std::vector<float> landing = pinlock::SynthesizePinLanding(cell, kRate);
    EXPECT_NEAR(engine::GainToDecibels(engine::PeakLevel(landing)), pinlock::EffectPeakDb(GameSound::PinLand), 0.01f);
    const double pitch = Pitch(landing, kRate);
    // The 5% margin is ten times the step of Pitch's scan, so rounding to a scan step cannot pass
    // for a rise.
    EXPECT_GT(pitch, previous * 1.05) << "cell " << cell;  // at least about a semitone up each cell
    previous = pitch;
  }
}

TEST(MarkSounds, TheThreeMarksSoundApartHighestForOkLowestForKo) {
  constexpr int kRate = 16000;
  const double ok = Pitch(pinlock::SynthesizeGameSound(GameSound::MarkOk, kRate), kRate);
  const double notInPlace = Pitch(pinlock::SynthesizeGameSound(GameSound::MarkNotInPlace, kRate), kRate);
  const double ko = Pitch(pinlock::SynthesizeGameSound(GameSound::MarkKo, kRate), kRate);
  // A ratio of 1.3 is between four and five semitones, far beyond the scan's step.
  EXPECT_GT(ok, notInPlace * 1.3);
  EXPECT_GT(notInPlace, ko * 1.3);
  // A mark ends before the next one of its line starts, so a 10-cell line never stacks them.
  EXPECT_LT(pinlock::EffectSeconds(GameSound::MarkOk), 0.15);
}
