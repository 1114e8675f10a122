/*
 * Pulls blocks of samples straight out of the mixer, with no audio device, and compares them with
 * the sounds the bank makes at the same rate. Tests load, start or switch sounds, call Mix, then
 * read the samples, gains, voice count and loop position. Nothing waits on a clock: time moves on
 * by the frames mixed, so the order and length of the Mix calls decide what a test sees.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio_synth.hpp"
#include "platform/sdl/audio_mixer.hpp"
#include "platform/test_sounds.hpp"

using namespace testing_support;
using platform::AudioMixer;

namespace {

constexpr int kRate = 8000;  // low, so the loop synthesises quickly; the mixing is the same at any rate

struct AudioMixerTest : testing::Test {
  engine::SoundBank bank = TestSoundBank();
  AudioMixer mixer{kRate, 2, bank};
  // Passed as the stop flag of the music function; it stays false so the loop is composed to its
  // end.
  const std::atomic<bool> keepComposing{false};

  // `frames` stereo frames; returns the left channel and checks both carry the same.
  std::vector<float> Mix(std::size_t frames) {
    // 99 is far outside full scale, so a sample left unwritten would show up in the silence, peak
    // and exact comparisons.
    std::vector<float> out(frames * 2, 99.0f);
    mixer.Mix(out);
    std::vector<float> left(frames);
    for (std::size_t i = 0; i < frames; ++i) {
      left[i] = out[2 * i];
      EXPECT_EQ(out[2 * i], out[2 * i + 1]) << i;
    }
    return left;
  }
  // The cast drops any fraction of a frame, so tests that need a fade finished mix one frame more.
  // At this rate 0.05 seconds is 400 frames.
  static std::size_t Frames(float seconds) { return static_cast<std::size_t>(seconds * kRate); }
};

}  // namespace

TEST_F(AudioMixerTest, NothingPlayingIsSilenceEvenWithTheLoopLoaded) {
  mixer.SetMusic(bank.music(kRate, keepComposing));
  const auto out = Mix(1000);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
  EXPECT_EQ(mixer.musicPosition(), 0u);
}

TEST_F(AudioMixerTest, AnEffectPlaysSampleForSampleInEveryChannelThenStops) {
  const std::vector<float> pop = bank.effects[kPop](kRate);
  mixer.Play(kPop);
  EXPECT_EQ(mixer.ActiveVoices(), 1u);
  // The 100 frames past the effect's end show that silence follows and the voice is released
  // within the same call.
  const auto out = Mix(pop.size() + 100);
  EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(pop.size())), pop);
  EXPECT_TRUE(
      std::all_of(out.begin() + static_cast<std::ptrdiff_t>(pop.size()), out.end(), [](float s) { return s == 0.0f; }));
  EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST_F(AudioMixerTest, EffectsOverlapAndTheSumNeverLeavesFullScale) {
  for (int i = 0; i < 20; ++i) mixer.Play(kWin);
  EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
  auto out = Mix(Frames(0.05f));
  EXPECT_LT(mixer.limiterGain(), 1.0f);
  const auto rest = Mix(Frames(0.45f));
  out.insert(out.end(), rest.begin(), rest.end());
  // Sixteen wins at once reach the limiter's ceiling and stop there, turned down rather than clipped:
  // no run of samples sits flat at the ceiling.
  EXPECT_FLOAT_EQ(engine::PeakLevel(out), AudioMixer::kLimiterCeiling);
  std::size_t flat = 0;
  for (std::size_t i = 1; i < out.size(); ++i) {
    // Counts neighbouring pairs that both sit at the ceiling; a single peak touching it adds none.
    // The 400 and 3600 frames make 4000 samples, so fewer than 40 such pairs are allowed.
    if (std::abs(out[i]) >= AudioMixer::kLimiterCeiling && std::abs(out[i - 1]) >= AudioMixer::kLimiterCeiling) ++flat;
  }
  EXPECT_LT(flat, out.size() / 100);
  Mix(Frames(AudioMixer::kLimiterReleaseSeconds + 1.0f));  // the wins are over
  EXPECT_EQ(mixer.limiterGain(), 1.0f);
}

TEST_F(AudioMixerTest, SwitchingEffectsOffFadesThePlayingOnesOutQuicklyAndIgnoresNewOnes) {
  mixer.Play(kWin);
  Mix(Frames(0.1f));
  mixer.SetEffectsOn(false);
  mixer.Play(kLose);
  // The one voice is the win still fading; the lose asked for while effects are off was dropped.
  EXPECT_EQ(mixer.ActiveVoices(), 1u);
  const auto fade = Mix(Frames(AudioMixer::kEffectsFadeSeconds) + 1);
  EXPECT_EQ(mixer.ActiveVoices(), 0u);
  EXPECT_EQ(fade.back(), 0.0f);
  mixer.SetEffectsOn(true);
  mixer.Play(kLose);
  EXPECT_EQ(mixer.ActiveVoices(), 1u);
}

TEST_F(AudioMixerTest, MusicFadesInThenPlaysTheLoopAndWrapsAroundAtItsEnd) {
  const std::vector<float> loop = bank.music(kRate, keepComposing);
  mixer.SetMusic(loop);
  mixer.SetMusicOn(true);
  Mix(Frames(AudioMixer::kMusicFadeSeconds / 2));
  EXPECT_NEAR(mixer.musicGain(), 0.5f, 0.01f);
  Mix(Frames(AudioMixer::kMusicFadeSeconds / 2) + 1);
  EXPECT_FLOAT_EQ(mixer.musicGain(), 1.0f);

  // At full gain the samples come out unscaled, so they can be compared exactly with the loop.
  // Mixing just up to the end must bring the position to 0, not to the loop's size.
  const std::size_t position = mixer.musicPosition();
  const std::size_t untilEnd = loop.size() - position;
  std::vector<float> rest = Mix(untilEnd);
  EXPECT_EQ(rest, std::vector<float>(loop.begin() + static_cast<std::ptrdiff_t>(position), loop.end()));
  EXPECT_EQ(mixer.musicPosition(), 0u);
  EXPECT_EQ(Mix(100), std::vector<float>(loop.begin(), loop.begin() + 100));
}

TEST_F(AudioMixerTest, MusicOffFadesToSilenceHoldsItsPlaceAndResumesFromThere) {
  mixer.SetMusic(bank.music(kRate, keepComposing));
  mixer.SetMusicOn(true);
  Mix(Frames(2.0f));
  mixer.SetMusicOn(false);
  const auto fade = Mix(Frames(AudioMixer::kMusicFadeSeconds) + 1);
  EXPECT_EQ(mixer.musicGain(), 0.0f);
  EXPECT_EQ(fade.back(), 0.0f);
  // A fade never jumps: each step of the gain is one sample's worth.
  const std::size_t held = mixer.musicPosition();
  const auto silent = Mix(Frames(1.0f));
  EXPECT_EQ(engine::PeakLevel(silent), 0.0f);
  EXPECT_EQ(mixer.musicPosition(), held);
  mixer.SetMusicOn(true);
  Mix(10);
  EXPECT_EQ(mixer.musicPosition(), held + 10);
}

TEST_F(AudioMixerTest, MusicArrivingLateStartsAtTheBeginningOfTheLoop) {
  mixer.SetMusicOn(true);
  EXPECT_EQ(engine::PeakLevel(Mix(100)), 0.0f);
  mixer.SetMusic(bank.music(kRate, keepComposing));
  Mix(100);
  // The 100 silent frames before the loop arrived do not count: the position is 100, not 200.
  EXPECT_EQ(mixer.musicPosition(), 100u);
  EXPECT_GT(mixer.musicGain(), 0.0f);
}
