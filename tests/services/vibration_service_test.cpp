/*
 * Checks the static vibration calls by looking at what a recorder received in place of a device.
 * The calls find the service component living in the fixture's world, and stepping that world lets
 * time pass. A pattern keeps further patterns out until its length is over, while the short taps
 * neither wait for it nor block it.
 */
#include "services/vibration_service.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"

using pinlock::HapticsRecorder;
using pinlock::VibrationService;
using testing_support::StepFrames;

namespace {

class VibrationServiceTest : public ::testing::Test {
 protected:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : haptics->Effects()) names.push_back(e.name);
    return names;
  }

  // The order of these members matters: the service is created inside the world and is given the
  // recorder, so both must be constructed before it.
  std::shared_ptr<HapticsRecorder> haptics = std::make_shared<HapticsRecorder>();
  engine::World world;
  VibrationService& service = world.CreateScene("Game").CreateObject("Haptics").AddComponent<VibrationService>(haptics);
};

}  // namespace

TEST_F(VibrationServiceTest, APatternBlocksTheNextPatternForItsLengthButNotTheTaps) {
  StepFrames(world, 1);
  // The length is the sum of the entries in milliseconds: 0 + 100 + 50 + 100 = 250.
  VibrationService::Vibrate({0, 100, 50, 100});  // 0.25 s
  EXPECT_FLOAT_EQ(service.m_duration, 0.25f);
  StepFrames(world, 14);  // 0.233 s later
  // Comes at 14/60 s, before 0.25 s is over, so it is dropped. It is not kept for later either, as
  // the list after the wait shows.
  VibrationService::Vibrate({0, 30});
  VibrationService::Pop();
  EXPECT_EQ(Names(), (std::vector<std::string>{"pattern", "pop"}));
  // Makes 16 steps in all, 0.267 s, which is past the block.
  StepFrames(world, 2);  // past 0.25 s
  VibrationService::Vibrate({0, 30});
  EXPECT_EQ(Names(), (std::vector<std::string>{"pattern", "pop", "pattern"}));

  const auto effects = haptics->Effects();
  EXPECT_EQ(effects[0].pattern, (pinlock::VibrationPattern{0, 100, 50, 100}));
  EXPECT_EQ(effects[0].repeat, -1);
  EXPECT_EQ(effects[2].pattern, (pinlock::VibrationPattern{0, 30}));
}

TEST_F(VibrationServiceTest, TapsPlayTheirNamedPatterns) {
  // No step has run yet, so taps work before the first frame, and three in a row do not hold each
  // other up.
  VibrationService::Pop();
  VibrationService::Peek();
  VibrationService::Nope();
  const auto effects = haptics->Effects();
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(effects[0].pattern, HapticsRecorder::POP);
  EXPECT_EQ(effects[1].pattern, HapticsRecorder::PEEK);
  EXPECT_EQ(effects[2].pattern, (pinlock::VibrationPattern{0, 50, 50, 50}));
  EXPECT_FLOAT_EQ(service.m_duration, 0.0f);  // taps never block a pattern
}

TEST_F(VibrationServiceTest, NothingPlaysWhileHapticsAreOff) {
  VibrationService::SetOn(false);
  VibrationService::Vibrate({0, 100});
  VibrationService::Pop();
  VibrationService::Peek();
  VibrationService::Nope();
  EXPECT_TRUE(haptics->Effects().empty());
  // A pattern refused while haptics are off must not start a block either.
  EXPECT_FLOAT_EQ(service.m_duration, 0.0f);
  VibrationService::SetOn(true);
  // Only this pop is listed: the calls made while haptics were off are not played afterwards.
  VibrationService::Pop();
  EXPECT_EQ(Names(), std::vector<std::string>{"pop"});
}

TEST_F(VibrationServiceTest, TheLibraryIsInitialisedOnceOnFirstActivation) {
  // Adding the component is not enough to initialise the library; the first step does it.
  EXPECT_EQ(haptics->InitializeCount(), 0);
  StepFrames(world, 1);
  EXPECT_TRUE(service.isInit);
  VibrationService::Pop();
  // A further Init call leaves the count at one.
  VibrationService::Init();
  EXPECT_EQ(haptics->InitializeCount(), 1);
}

// Uses no fixture, so no service exists: the first call is made without a world, the others with
// an empty one.
TEST(VibrationServiceAbsent, StaticCallsWithoutAServiceDoNothing) {
  EXPECT_NO_THROW(VibrationService::Pop());
  engine::World world;
  EXPECT_NO_THROW(VibrationService::Vibrate({0, 10}));
  EXPECT_NO_THROW(VibrationService::Nope());
}
