/*
 * Checks tweens against a world stepped frame by frame: the values they apply, the frame on which
 * they complete, and what stopping, delay, easing, ownership and exceptions do to them. A shared
 * helper builds a tween whose callbacks write into the fixture, so that tests read the latest
 * value and the number of completions from there. The easing curves are then tested alone, as
 * plain functions from progress to progress.
 */
#include "engine/tween.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/easing.hpp"
#include "engine/fault.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"

using engine::Ease;
using testing_support::LogCapture;
using testing_support::StepFrames;

namespace {

struct TweenTest : testing::Test {
  engine::World world;
  engine::Scene& scene = world.CreateScene("s");
  // Starts outside the range of every watched tween, so a test can tell a value that was applied
  // from one that never was.
  float value = -1.0f;
  int steps = 0;
  int completions = 0;
  std::int64_t completedOn = -1;

  // Returns the tween unstarted so the caller can still add delay, easing or an owner. Nothing
  // runs until Start. The callbacks capture the fixture and move along with the returned tween.
  engine::FloatTween Watched(float from, float to, float duration) {
    engine::FloatTween tween(from, to, duration);
    tween.OnStep([this](float v) {
      value = v;
      ++steps;
    });
    tween.OnComplete([this] {
      ++completions;
      completedOn = world.time().frameCount;
    });
    return tween;
  }
};

// Gives a tween something to belong to that can be destroyed.
class Owner : public engine::Component {};

}  // namespace

TEST_F(TweenTest, AppliesItsStartValueAtOnceAndEndsOnTheFrameItsDurationElapses) {
  auto handle = Watched(2.0f, 10.0f, 1.0f).Start();
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_TRUE(handle.IsRunning());
  StepFrames(world, 30);
  // Halfway through one second: 2 + 8 * 0.5 = 6. Frame 59 must still be short of 10, and frame 60
  // has to land on it.
  EXPECT_NEAR(value, 6.0f, 1e-3f);
  StepFrames(world, 29);
  EXPECT_LT(value, 10.0f);
  EXPECT_EQ(completions, 0);
  StepFrames(world, 1);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_EQ(completedOn, 60);
  EXPECT_FALSE(handle.IsRunning());
  // Remembered to show that a finished tween stops calling its step callback, not merely that the
  // value stays put.
  const int stepsAtEnd = steps;
  StepFrames(world, 10);
  EXPECT_EQ(steps, stepsAtEnd);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(world.tweens().Count(), 0u);
}

TEST_F(TweenTest, DelayedTweenShowsItsStartValueWhileItWaits) {
  auto handle = Watched(5.0f, 1.0f, 0.5f).SetDelay(1.0f).Start();
  EXPECT_FLOAT_EQ(value, 5.0f);
  // Checked on every frame, as a tween that ran on under its delay could be back at the right
  // value by the end. The delay takes 60 frames and the run 30 more, so 3 is the midpoint at frame
  // 75 and completion comes on frame 90.
  for (int frame = 1; frame <= 60; ++frame) {
    world.Step(testing_support::kFrame);
    ASSERT_FLOAT_EQ(value, 5.0f) << "frame " << frame;
  }
  EXPECT_TRUE(handle.IsRunning());
  StepFrames(world, 15);
  EXPECT_NEAR(value, 3.0f, 1e-3f);
  StepFrames(world, 15);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(completedOn, 90);
}

TEST_F(TweenTest, EasingShapesTheProgress) {
  Watched(0.0f, 100.0f, 1.0f).SetEase(Ease::QuadIn).Start();
  StepFrames(world, 30);
  // Half the time squared is a quarter of the way, hence 25 out of 100.
  EXPECT_NEAR(value, 25.0f, 0.01f);
}

TEST_F(TweenTest, StopWithCompletionJumpsToTheEndAndCompletesOnce) {
  auto handle = Watched(0.0f, 8.0f, 2.0f).SetEase(Ease::CubicIn).Start();
  StepFrames(world, 10);
  handle.Stop(true);
  EXPECT_FLOAT_EQ(value, 8.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(handle.IsRunning());
  // Stopping a tween that has already ended does nothing, and neither do the frames that follow,
  // so completion is reported once.
  handle.Stop(true);
  StepFrames(world, 200);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenTest, StopWithoutCompletionFreezesTheValue) {
  auto handle = Watched(0.0f, 8.0f, 1.0f).Start();
  StepFrames(world, 15);
  const float frozen = value;
  // Without an argument Stop leaves the value where the last frame put it and skips the completion
  // callback.
  handle.Stop();
  StepFrames(world, 100);
  EXPECT_FLOAT_EQ(value, frozen);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TweenTest, StopWithCompletionDuringTheDelayStillCompletes) {
  auto handle = Watched(0.0f, 3.0f, 1.0f).SetDelay(5.0f).Start();
  StepFrames(world, 2);
  // The tween is still inside its five-second delay, but it has to behave as if it had run: end
  // value first, then completion.
  handle.Stop(true);
  EXPECT_FLOAT_EQ(value, 3.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstFrame) {
  Watched(1.0f, 2.0f, 0.0f).Start();
  // Start still applies the first value. The end waits for the next frame, so the caller has the
  // handle before completion is reported.
  EXPECT_FLOAT_EQ(value, 1.0f);
  StepFrames(world, 1);
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_EQ(completedOn, 1);
}

TEST_F(TweenTest, TweenOwnedByAComponentStopsUncompletedWhenItIsDestroyed) {
  auto& object = scene.CreateObject("o");
  auto& owner = object.AddComponent<Owner>();
  // The owner's end counts as a plain stop, not as a completion; a completion callback might
  // otherwise touch things that are going away.
  auto handle = Watched(0.0f, 1.0f, 1.0f).SetOwner(owner).Start();
  StepFrames(world, 10);
  world.Destroy(object);
  StepFrames(world, 100);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(world.tweens().Count(), 0u);
}

TEST_F(TweenTest, VectorAndColourTweensInterpolateEveryComponent) {
  glm::vec3 position{0.0f};
  engine::Color colour;
  // The handle from Start is dropped here and the tween runs on, so a handle is needed only for
  // stopping or asking.
  engine::Vector3Tween(glm::vec3(0.0f, 10.0f, -4.0f), glm::vec3(2.0f, 0.0f, 4.0f), 1.0f)
      .OnStep([&](const glm::vec3& v) { position = v; })
      .Start();
  engine::ColorTween(engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 0}, 1.0f)
      .OnStep([&](const engine::Color& c) { colour = c; })
      .Start();
  StepFrames(world, 30);
  EXPECT_NEAR(position.x, 1.0f, 1e-3f);
  EXPECT_NEAR(position.y, 5.0f, 1e-3f);
  EXPECT_NEAR(position.z, 0.0f, 1e-3f);
  EXPECT_NEAR(colour.r, 0.5f, 1e-3f);
  EXPECT_NEAR(colour.g, 0.5f, 1e-3f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
  StepFrames(world, 30);
  // Compared exactly: the last step has to deliver the target itself, not a sum that comes close
  // to it.
  EXPECT_EQ(position, glm::vec3(2.0f, 0.0f, 4.0f));
  EXPECT_EQ(colour, (engine::Color{0, 1, 0, 0}));
}

TEST_F(TweenTest, TweenStartedFromACompletionRunsOnTheFollowingFrames) {
  float second = -1.0f;
  engine::FloatTween(0.0f, 1.0f, 0.5f)
      .OnComplete([&] { engine::FloatTween(10.0f, 20.0f, 0.5f).OnStep([&](float v) { second = v; }).Start(); })
      .Start();
  // The first tween completes on frame 30, and the second shows 10 at once because Start applies
  // it. Its own time begins with the next frame, so 15 frames later it stands at 15 and after 30
  // it reaches 20.
  StepFrames(world, 30);
  EXPECT_FLOAT_EQ(second, 10.0f);
  StepFrames(world, 15);
  EXPECT_NEAR(second, 15.0f, 1e-3f);
  StepFrames(world, 15);
  EXPECT_FLOAT_EQ(second, 20.0f);
}

TEST_F(TweenTest, StepThatThrowsIsLoggedAndOtherTweensRunOn) {
  LogCapture log;
  engine::FloatTween(0.0f, 1.0f, 1.0f)
      .OnStep([](float v) {
        // Start applies 0 straight away, outside any frame. The condition lets that call through,
        // so the exceptions arise while the world is stepping.
        if (v > 0.0f) throw std::runtime_error("step broke");
      })
      .Start();
  Watched(0.0f, 1.0f, 1.0f).Start();
  StepFrames(world, 60);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "step broke"));
  // The faulty tween still runs its course and leaves the list, in spite of throwing on every
  // frame.
  EXPECT_EQ(world.tweens().Count(), 0u);
  // The same fault every frame is one line and a count, not sixty lines.
  engine::FlushRepeatedFaults();
  // Sixty frames throw sixty times: the first is logged in full, and the flush adds one line for
  // the other 59.
  EXPECT_EQ(log.Count(engine::Severity::Error), 2u);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "repeated 59 more times"));
}

TEST_F(TweenTest, TweensFollowTheScaledClock) {
  world.SetTimeScale(0.5f);
  Watched(0.0f, 1.0f, 1.0f).Start();
  StepFrames(world, 119);
  EXPECT_EQ(completions, 0);
  // At half speed one scaled second lasts 120 frames, so 119 are not enough.
  StepFrames(world, 1);
  EXPECT_EQ(completedOn, 120);
}

TEST(Easing, EveryEasingStartsAtZeroEndsAtOneAndPassesItsQuarterAndMidpoint) {
  struct Case {
    Ease ease;
    const char* name;
    float quarter, half;
  };
  // The expected values come from the curves themselves. For cubicIn at a quarter it is 0.25
  // cubed, 0.015625; for quintOut it is 1 - 0.75 to the fifth, 0.7626953125. Two inner points tell
  // apart curves that share a midpoint, such as the InOut ones.
  const Case cases[] = {
      {Ease::Linear, "linear", 0.25f, 0.5f},
      {Ease::QuadIn, "quadIn", 0.0625f, 0.25f},
      {Ease::CubicIn, "cubicIn", 0.015625f, 0.125f},
      {Ease::CubicOut, "cubicOut", 0.578125f, 0.875f},
      {Ease::CubicInOut, "cubicInOut", 0.0625f, 0.5f},
      {Ease::QuintOut, "quintOut", 0.7626953125f, 0.96875f},
      {Ease::QuintInOut, "quintInOut", 0.015625f, 0.5f},
      {Ease::SineIn, "sineIn", 0.07612047f, 0.29289322f},
      {Ease::SineOut, "sineOut", 0.38268343f, 0.70710678f},
      {Ease::SineInOut, "sineInOut", 0.14644661f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(engine::Evaluate(c.ease, 0.0f), 0.0f) << c.name;
    EXPECT_FLOAT_EQ(engine::Evaluate(c.ease, 1.0f), 1.0f) << c.name;
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.25f), c.quarter, 1e-6f) << c.name;
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.half, 1e-6f) << c.name;
    EXPECT_EQ(engine::EaseFromName(c.name), c.ease) << c.name;
  }
}

// An InOut curve is its own mirror image about the centre, while Out is In run backwards and
// flipped. For example, cubicOut at 0.25 is 1 - 0.75 cubed = 0.578125.
TEST(Easing, InOutEasingsAreSymmetricAndOutIsTheMirrorOfIn) {
  for (float t : {0.1f, 0.25f, 0.4f}) {
    EXPECT_NEAR(engine::Evaluate(Ease::CubicInOut, t), 1.0f - engine::Evaluate(Ease::CubicInOut, 1.0f - t), 1e-6f);
    EXPECT_NEAR(engine::Evaluate(Ease::SineInOut, t), 1.0f - engine::Evaluate(Ease::SineInOut, 1.0f - t), 1e-6f);
    EXPECT_NEAR(engine::Evaluate(Ease::QuintInOut, t), 1.0f - engine::Evaluate(Ease::QuintInOut, 1.0f - t), 1e-6f);
    EXPECT_NEAR(engine::Evaluate(Ease::CubicOut, t), 1.0f - engine::Evaluate(Ease::CubicIn, 1.0f - t), 1e-6f);
    EXPECT_NEAR(engine::Evaluate(Ease::SineOut, t), 1.0f - engine::Evaluate(Ease::SineIn, 1.0f - t), 1e-6f);
  }
}

TEST(Easing, UnknownNameIsRejected) {
  EXPECT_EQ(engine::EaseFromName("bounce"), std::nullopt);
  EXPECT_EQ(engine::EaseFromName(""), std::nullopt);
  // Lookup is case sensitive: "linear" is a known name and this is not.
  EXPECT_EQ(engine::EaseFromName("Linear"), std::nullopt);
}
