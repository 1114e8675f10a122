/*
 * Runs the SDL audio output on a driver chosen through the environment, so no sound card is
 * needed. Each test picks the driver before it builds the audio object, since SDL looks at the
 * variable when it opens audio. Where closing matters, an inner block ends that object's life so
 * its effects can be checked afterwards.
 */
#include "platform/sdl/sdl_audio.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.hpp"
#include "platform/test_sounds.hpp"
#include "support/log_capture.hpp"

using engine::Audio;
using namespace testing_support;
using engine::Severity;
using testing_support::LogCapture;

namespace {

// Chooses SDL's audio driver for one test and restores the caller's choice afterwards.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    // Copied into a string because the pointer from getenv may not survive the setenv below. When
    // nothing was set, previous_ stays empty and the destructor removes the variable again.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (previous_) {
      setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  std::optional<std::string> previous_;
};

struct SdlAudioTest : testing::Test {
  // Audio is shared by the whole process, so it is reset on both sides to keep one test's backend
  // and switches from reaching the next.
  void SetUp() override { Audio::Reset(); }
  void TearDown() override { Audio::Reset(); }
};

}  // namespace

TEST_F(SdlAudioTest, WithoutAnAudioDeviceItIsSilentSaysSoAtInfoAndRaisesNoError) {
  const AudioDriver driver("no-such-driver");
  LogCapture log;
  platform::SdlAudio audio(TestSoundBank());
  EXPECT_FALSE(audio.HasDevice());
  audio.SetMusicOn(true);
  audio.PlayEffect(kWin);
  audio.SetEffectsOn(false);
  EXPECT_TRUE(log.Contains(Severity::Info, "playing silently"));
  EXPECT_EQ(log.Count(Severity::Warning), 0u);
  EXPECT_EQ(log.Count(Severity::Error), 0u);
}

TEST_F(SdlAudioTest, OnTheDummyDriverItOpensPlaysAndClosesCleanly) {
  const AudioDriver driver("dummy");
  LogCapture log;
  {
    platform::SdlAudio audio(TestSoundBank());
    ASSERT_TRUE(audio.HasDevice());
    audio.SetMusicOn(true);
    for (engine::SoundId e : {kPop, kWin, kLose}) audio.PlayEffect(e);
    audio.SetEffectsOn(false);
    audio.SetMusicOn(false);
  }
  EXPECT_TRUE(log.Contains(Severity::Info, "audio: dummy"));
  EXPECT_EQ(log.Count(Severity::Error), 0u);
}

// A game closed in its first moments must not wait for the music loop it no longer needs.
TEST_F(SdlAudioTest, ClosingWhileTheMusicIsStillBeingMadeStopsMakingIt) {
  const AudioDriver driver("dummy");
  std::atomic<bool> started{false};
  std::atomic<bool> toldToStop{false};
  engine::SoundBank bank = TestSoundBank();
  // Captures the flags by reference, so closing must not return before this function has:
  // toldToStop is read right after the block. Leaving the loop by the stop flag stores true;
  // leaving it by the 20 second bound stores false and fails the test.
  bank.music = [&](int, const std::atomic<bool>& stop) {
    started = true;
    // Stands for a loop that takes long to make; the bound only keeps a broken close from hanging the suite.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!stop && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    toldToStop = stop.load();
    return std::vector<float>{};
  };
  {
    platform::SdlAudio audio(std::move(bank));
    ASSERT_TRUE(audio.HasDevice());
    while (!started) std::this_thread::yield();
  }
  EXPECT_TRUE(toldToStop);
}

TEST_F(SdlAudioTest, ASessionIsTheGamesAudioWhileItLivesAndHandsBackToTheRecorder) {
  const AudioDriver driver("dummy");
  // Set before the session starts, and expected to be still on in the recorder after it ends.
  Audio::SetMusicOn(true);
  {
    platform::SdlAudioSession session(TestSoundBank());
    EXPECT_TRUE(session.HasDevice());
    EXPECT_NE(Audio::Backend().get(), &Audio::Recorder());
    Audio::PlayEffect(kPop);
    EXPECT_TRUE(Audio::Recorder().Played().empty());
  }
  EXPECT_EQ(Audio::Backend().get(), &Audio::Recorder());
  EXPECT_TRUE(Audio::Recorder().musicOn());
}
