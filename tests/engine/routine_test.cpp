/*
 * Pins down in which frame a coroutine started through World::StartRoutine runs, and what ends it:
 * finishing, an exception, StopRoutine, its owner's death or the end of the world. The helper
 * routines append the current frame number to a vector as they run, so the tests compare lists of
 * frames. The frame number comes from World::Current(), so they need a living world.
 */
#include "engine/routine.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"

using engine::NextFrame;
using engine::Routine;
using engine::WaitSeconds;
using engine::WaitUntil;
using testing::ElementsAre;
using testing_support::LogCapture;
using testing_support::StepFrames;

namespace {

using Frames = std::vector<std::int64_t>;

std::int64_t Frame() { return engine::World::Current().time().frameCount; }

Routine WaitThenMark(double seconds, Frames* out) {
  out->push_back(Frame());
  co_await WaitSeconds{seconds};
  out->push_back(Frame());
}

// Waits before marking: started in frame 3 with a count of 3, it records 4, 5 and 6.
Routine EveryFrame(int count, Frames* out) {
  for (int i = 0; i < count; ++i) {
    co_await NextFrame{};
    out->push_back(Frame());
  }
}

// Never finishes by itself, so it shows whether something else ended it.
Routine Blink(double period, Frames* out) {
  for (;;) {
    co_await WaitSeconds{period};
    out->push_back(Frame());
  }
}

// Takes the flag by pointer so that a test can change it while the routine waits; the flag has to
// outlive that wait.
Routine WhenFlagged(const bool* flag, Frames* out) {
  co_await WaitUntil{[flag] { return *flag; }};
  out->push_back(Frame());
}

Routine Throwing(Frames* out) {
  co_await NextFrame{};
  out->push_back(Frame());
  throw std::runtime_error("routine broke");
}

class Owner : public engine::Component {};

struct RoutineTest : testing::Test {
  engine::World world;
  engine::Scene& scene = world.CreateScene("s");
  Frames frames;
};

}  // namespace

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndResumesWhenTheSecondsHavePassed) {
  world.StartRoutine(WaitThenMark(1.4, &frames));
  EXPECT_THAT(frames, ElementsAre(0));
  // 1.4 s is 84 frames at 60 per second, so frame 83 is still too early.
  StepFrames(world, 83);
  EXPECT_THAT(frames, ElementsAre(0));
  StepFrames(world, 1);
  EXPECT_THAT(frames, ElementsAre(0, 84));
  // The count is read a frame after the last mark, which leaves time for the finished routine to
  // be removed.
  StepFrames(world, 1);
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, ZeroSecondWaitStillResumesOnTheNextFrame) {
  StepFrames(world, 5);
  world.StartRoutine(WaitThenMark(0.0, &frames));
  StepFrames(world, 1);
  EXPECT_THAT(frames, ElementsAre(5, 6));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  StepFrames(world, 3);
  world.StartRoutine(EveryFrame(3, &frames));
  StepFrames(world, 10);
  EXPECT_THAT(frames, ElementsAre(4, 5, 6));
}

TEST_F(RoutineTest, LoopingSequenceRepeatsOnItsPeriod) {
  world.StartRoutine(Blink(0.5, &frames));
  StepFrames(world, 90);
  EXPECT_THAT(frames, ElementsAre(30, 60, 90));
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameInWhichTheConditionHolds) {
  bool flag = false;
  world.StartRoutine(WhenFlagged(&flag, &frames));
  StepFrames(world, 10);
  EXPECT_TRUE(frames.empty());
  flag = true;
  StepFrames(world, 1);
  EXPECT_THAT(frames, ElementsAre(11));
}

// The condition is tested at the co_await itself, so the routine marks frame 2 without another
// step.
TEST_F(RoutineTest, WaitUntilThatAlreadyHoldsDoesNotWait) {
  bool flag = true;
  StepFrames(world, 2);
  world.StartRoutine(WhenFlagged(&flag, &frames));
  EXPECT_THAT(frames, ElementsAre(2));
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
  const engine::RoutineId id = world.StartRoutine(Blink(0.5, &frames));
  StepFrames(world, 30);
  world.StopRoutine(id);
  StepFrames(world, 90);
  EXPECT_THAT(frames, ElementsAre(30));
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineEndsWhenItsOwnerDies) {
  auto& object = scene.CreateObject("o");
  auto& owner = object.AddComponent<Owner>();
  world.StartRoutine(Blink(0.5, &frames), owner.LifeToken());
  // The count of 100 exceeds the 91 frames stepped here, so this routine is still running at the
  // end.
  world.StartRoutine(EveryFrame(100, &frames));  // unowned: keeps going
  StepFrames(world, 30);
  ASSERT_EQ(frames.back(), 30);
  world.Destroy(object);
  // Lets the destruction take effect before the list is cleared. A surviving Blink would then add
  // two marks to the 60.
  StepFrames(world, 1);
  frames.clear();
  StepFrames(world, 60);
  EXPECT_EQ(frames.size(), 60u);  // only the unowned routine's frames
  EXPECT_EQ(world.RoutineCount(), 1u);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
  LogCapture log;
  Frames other;
  world.StartRoutine(Throwing(&frames));
  world.StartRoutine(EveryFrame(3, &other));
  StepFrames(world, 5);
  EXPECT_THAT(frames, ElementsAre(1));
  EXPECT_THAT(other, ElementsAre(1, 2, 3));
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "routine broke"));
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineStartedFromARoutineRunsAtOnceAndResumesNextFrame) {
  Frames inner;
  // Pointers come in as parameters, which are copied into the coroutine frame; lambda captures
  // would stay in the lambda object.
  auto outer = [](Frames* out, Frames* innerOut) -> Routine {
    co_await NextFrame{};
    out->push_back(Frame());
    // Runs up to its first wait here in frame 1 and is not resumed again in that frame, so its
    // marks start at 2.
    engine::World::Current().StartRoutine(EveryFrame(2, innerOut));
    co_await NextFrame{};
    out->push_back(Frame());
  };
  world.StartRoutine(outer(&frames, &inner));
  StepFrames(world, 5);
  EXPECT_THAT(frames, ElementsAre(1, 2));
  EXPECT_THAT(inner, ElementsAre(2, 3));
}

TEST_F(RoutineTest, UnfinishedRoutinesAreReleasedWithTheWorld) {
  auto guard = std::make_shared<int>(0);
  std::weak_ptr<int> watch = guard;
  {
    engine::World w;
    auto holder = [](std::shared_ptr<int> keep) -> Routine {
      co_await WaitSeconds{100.0};
      (void)keep;
    };
    // The coroutine frame now holds the only strong reference, so the weak pointer expires exactly
    // when that frame is destroyed.
    w.StartRoutine(holder(std::move(guard)));
    StepFrames(w, 2);
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}
