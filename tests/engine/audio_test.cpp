/*
 * Checks the static audio front that passes effects and the two switches on to a replaceable
 * backend. The front keeps the switches itself, drops effects while they are off and brings a new
 * backend up to date. When no backend is set, a built-in recorder takes the calls, which is how
 * most tests see what was played.
 */
#include "engine/audio.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Audio;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Sounds are ids into the game's bank; the engine gives them no names.
constexpr engine::SoundId kPop = 0, kTick = 1, kWin = 2, kLose = 3, kButton = 4;

// Writes all calls into one list, so that tests can check the order between effects and switches
// as well as their content.
class FakeBackend : public engine::AudioBackend {
 public:
  std::vector<std::string> calls;
  void PlayEffect(engine::SoundId effect) override { calls.push_back("play " + std::to_string(effect)); }
  void SetMusicOn(bool on) override { calls.push_back(on ? "music on" : "music off"); }
  void SetEffectsOn(bool on) override { calls.push_back(on ? "effects on" : "effects off"); }
};

// Audio's state is static and outlives a test, so it is reset on both sides.
struct AudioTest : testing::Test {
  void SetUp() override { Audio::Reset(); }
  void TearDown() override { Audio::Reset(); }
};

}  // namespace

TEST_F(AudioTest, ByDefaultASilentRecorderPlaysWithMusicOffAndEffectsOn) {
  EXPECT_FALSE(Audio::MusicOn());
  EXPECT_TRUE(Audio::EffectsOn());
  EXPECT_EQ(Audio::Backend().get(), &Audio::Recorder());
  Audio::PlayEffect(kPop);
  Audio::PlayEffect(kTick);
  Audio::PlayEffect(kWin);
  EXPECT_THAT(Audio::Recorder().Played(), ElementsAre(kPop, kTick, kWin));
}

TEST_F(AudioTest, EffectsAreDroppedWhileTheyAreOffAndTheSwitchesReachTheBackend) {
  Audio::SetEffectsOn(false);
  Audio::PlayEffect(kLose);
  EXPECT_THAT(Audio::Recorder().Played(), IsEmpty());
  EXPECT_FALSE(Audio::Recorder().effectsOn());
  Audio::SetEffectsOn(true);
  Audio::SetMusicOn(true);
  Audio::PlayEffect(kButton);
  EXPECT_THAT(Audio::Recorder().Played(), ElementsAre(kButton));
  EXPECT_TRUE(Audio::Recorder().musicOn());
}

TEST_F(AudioTest, ANewBackendIsToldTheCurrentSwitchesAndGetsEverythingAfterwards) {
  Audio::SetMusicOn(true);
  Audio::SetEffectsOn(false);
  auto backend = std::make_shared<FakeBackend>();
  Audio::SetBackend(backend);
  // The switches are sent on installation, effects first, even though neither changed at that
  // moment.
  EXPECT_THAT(backend->calls, ElementsAre("effects off", "music on"));
  backend->calls.clear();
  Audio::PlayEffect(kWin);
  Audio::SetEffectsOn(true);
  Audio::PlayEffect(kWin);
  Audio::SetMusicOn(false);
  // Only one play arrives, because the first came while effects were off; a dropped effect is not
  // played later.
  EXPECT_THAT(backend->calls, ElementsAre("effects on", "play 2", "music off"));
  EXPECT_THAT(Audio::Recorder().Played(), IsEmpty());
}

TEST_F(AudioTest, NoBackendMeansTheRecorderAgainWhichThenFollowsTheSwitches) {
  auto backend = std::make_shared<FakeBackend>();
  Audio::SetBackend(backend);
  Audio::SetMusicOn(true);
  Audio::SetBackend(nullptr);
  EXPECT_EQ(Audio::Backend().get(), &Audio::Recorder());
  EXPECT_TRUE(Audio::Recorder().musicOn());
  Audio::PlayEffect(kPop);
  EXPECT_THAT(Audio::Recorder().Played(), ElementsAre(kPop));
}
