#include "engine/audio.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Audio;
using engine::Effect;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class FakeBackend : public engine::AudioBackend {
 public:
  std::vector<std::string> calls;
  void PlayEffect(Effect effect) override { calls.push_back(std::string(engine::EffectName(effect))); }
  void SetMusicOn(bool on) override { calls.push_back(on ? "music on" : "music off"); }
  void SetEffectsOn(bool on) override { calls.push_back(on ? "effects on" : "effects off"); }
};

struct AudioTest : testing::Test {
  void SetUp() override { Audio::Reset(); }
  void TearDown() override { Audio::Reset(); }
};

}  // namespace

TEST_F(AudioTest, ByDefaultASilentRecorderPlaysWithMusicOffAndEffectsOn) {
  EXPECT_FALSE(Audio::MusicOn());
  EXPECT_TRUE(Audio::EffectsOn());
  EXPECT_EQ(Audio::Backend().get(), &Audio::Recorder());
  Audio::PlayEffect(Effect::PinPop);
  Audio::PlayEffect(Effect::IndicatorTick);
  Audio::PlayEffect(Effect::Win);
  EXPECT_THAT(Audio::Recorder().Played(), ElementsAre(Effect::PinPop, Effect::IndicatorTick, Effect::Win));
}

TEST_F(AudioTest, EffectsAreDroppedWhileTheyAreOffAndTheSwitchesReachTheBackend) {
  Audio::SetEffectsOn(false);
  Audio::PlayEffect(Effect::Lose);
  EXPECT_THAT(Audio::Recorder().Played(), IsEmpty());
  EXPECT_FALSE(Audio::Recorder().effectsOn());
  Audio::SetEffectsOn(true);
  Audio::SetMusicOn(true);
  Audio::PlayEffect(Effect::Button);
  EXPECT_THAT(Audio::Recorder().Played(), ElementsAre(Effect::Button));
  EXPECT_TRUE(Audio::Recorder().musicOn());
}

TEST_F(AudioTest, ANewBackendIsToldTheCurrentSwitchesAndGetsEverythingAfterwards) {
  Audio::SetMusicOn(true);
  Audio::SetEffectsOn(false);
  auto backend = std::make_shared<FakeBackend>();
  Audio::SetBackend(backend);
  EXPECT_THAT(backend->calls, ElementsAre("effects off", "music on"));
  backend->calls.clear();
  Audio::PlayEffect(Effect::Win);
  Audio::SetEffectsOn(true);
  Audio::PlayEffect(Effect::Win);
  Audio::SetMusicOn(false);
  EXPECT_THAT(backend->calls, ElementsAre("effects on", "win", "music off"));
  EXPECT_THAT(Audio::Recorder().Played(), IsEmpty());
}

TEST_F(AudioTest, NoBackendMeansTheRecorderAgainWhichThenFollowsTheSwitches) {
  auto backend = std::make_shared<FakeBackend>();
  Audio::SetBackend(backend);
  Audio::SetMusicOn(true);
  Audio::SetBackend(nullptr);
  EXPECT_EQ(Audio::Backend().get(), &Audio::Recorder());
  EXPECT_TRUE(Audio::Recorder().musicOn());
  Audio::PlayEffect(Effect::PinPop);
  EXPECT_THAT(Audio::Recorder().Played(), ElementsAre(Effect::PinPop));
}

TEST(EffectName, EveryEffectHasItsOwnName) {
  std::vector<std::string> names;
  for (Effect e : engine::kAllEffects) names.emplace_back(engine::EffectName(e));
  EXPECT_THAT(names, ElementsAre("pinPop", "indicatorTick", "win", "lose", "button"));
}
