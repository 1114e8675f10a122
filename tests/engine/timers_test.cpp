/*
 * Checks timers and the streams built on them by stepping a world by hand and noting the frame
 * number at which each callback runs. Sixty steps make one second at normal scale, so a delay
 * turns into an exact frame. Cancelled, finished and orphaned timers are also looked up in the
 * world's timer list, to show that they leave nothing behind.
 */
#include "engine/timers.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/game_object.hpp"
#include "engine/rx/streams.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::LogCapture;
using testing_support::StepFrames;

namespace {

struct TimersTest : testing::Test {
  engine::World world;
  engine::Scene& scene = world.CreateScene("s");
  std::vector<std::int64_t> frames;  // frames on which something fired

  // The callback captures the fixture, so it may be handed to any timer of this fixture's world
  // but must not outlive the test.
  std::function<void()> RecordFrame() {
    return [this] { frames.push_back(world.time().frameCount); };
  }
};

// Empty on purpose: it only provides a lifetime that timers and subscriptions can be tied to.
class Owner : public engine::Component {};

}  // namespace

// 1.4 seconds at 60 frames a second is 84 frames. After 83 nothing may have fired, and the hundred
// extra frames show that the timer fires once. Late starting points such as 600 would reveal
// rounding drift in a summed clock.
TEST_F(TimersTest, OnePointFourSecondTimerFiresOnTheEightyFourthFrameAfterItsCreation) {
  // Created before the first frame, after some frames, and from inside a frame's Update.
  for (int createdAfter : {0, 1, 37, 600}) {
    engine::World w;
    std::vector<std::int64_t> fired;
    StepFrames(w, createdAfter);
    w.After(1.4, [&] { fired.push_back(w.time().frameCount); });
    StepFrames(w, 83);
    EXPECT_THAT(fired, IsEmpty()) << createdAfter;
    StepFrames(w, 1);
    EXPECT_THAT(fired, ElementsAre(createdAfter + 84)) << createdAfter;
    StepFrames(w, 100);
    EXPECT_EQ(fired.size(), 1u) << createdAfter;
  }
}

TEST_F(TimersTest, TimerStartedDuringAFrameCountsFromThatFrame) {
  struct Starter : engine::Component {
    std::function<void()> action;
    bool started = false;
    void Update() override {
      // Starts the timer during frame 10. The frame in progress does not count towards the delay,
      // so it fires on 10 + 84 = 94.
      if (started || engine::World::Current().time().frameCount < 10) return;
      started = true;
      engine::World::Current().After(1.4, action);
    }
  };
  auto& starter = scene.CreateObject("starter").AddComponent<Starter>();
  starter.action = RecordFrame();
  StepFrames(world, 200);
  EXPECT_THAT(frames, ElementsAre(94));
}

TEST_F(TimersTest, IntervalFiresEveryPeriodUntilCancelled) {
  const engine::TimerId id = world.Every(1.0, RecordFrame());
  StepFrames(world, 180);
  EXPECT_THAT(frames, ElementsAre(60, 120, 180));
  // An interval stays pending between firings; only cancelling it takes it off the list.
  EXPECT_TRUE(world.timers().Pending(id));
  world.CancelTimer(id);
  EXPECT_FALSE(world.timers().Pending(id));
  StepFrames(world, 120);
  EXPECT_EQ(frames.size(), 3u);
  EXPECT_EQ(world.timers().Count(), 0u);
}

TEST_F(TimersTest, CancelledTimerNeverFires) {
  const engine::TimerId id = world.After(0.5, RecordFrame());
  StepFrames(world, 10);
  world.CancelTimer(id);
  StepFrames(world, 60);
  EXPECT_THAT(frames, IsEmpty());
}

TEST_F(TimersTest, TimersDueInTheSameFrameFireInDueOrder) {
  std::vector<int> order;
  world.After(0.30, [&] { order.push_back(3); });
  world.After(0.10, [&] { order.push_back(1); });
  world.After(0.20, [&] { order.push_back(2); });
  world.After(0.20, [&] { order.push_back(22); });
  // One long step makes all four due together. They were added out of order, so the result shows
  // sorting by due time, and 2 before 22 shows that equal times keep the order of creation.
  world.Step(0.5f);
  EXPECT_THAT(order, ElementsAre(1, 2, 22, 3));
}

TEST_F(TimersTest, TimerAddedWhileFiringWaitsForTheNextFrame) {
  // Both delays are zero, yet the inner timer waits for frame 2. If it could fire in the pass that
  // created it, a timer that kept re-adding itself would hold up the frame for good.
  world.After(0.0, [&] { world.After(0.0, RecordFrame()); });
  StepFrames(world, 1);
  EXPECT_THAT(frames, IsEmpty());
  StepFrames(world, 1);
  EXPECT_THAT(frames, ElementsAre(2));
}

TEST_F(TimersTest, TimerCanCancelAnotherDueInTheSameFrame) {
  // Declared ahead of the first timer because that callback reads it by reference; the real id is
  // filled in before any frame runs.
  engine::TimerId second = 0;
  world.After(0.1, [&] { world.CancelTimer(second); });
  second = world.After(0.1, RecordFrame());
  StepFrames(world, 20);
  EXPECT_THAT(frames, IsEmpty());
}

TEST_F(TimersTest, TimerTiedToAComponentIsDroppedWhenItIsDestroyed) {
  auto& object = scene.CreateObject("o");
  auto& owner = object.AddComponent<Owner>();
  const engine::TimerId once = world.After(1.0, RecordFrame(), owner.LifeToken());
  world.Every(0.5, RecordFrame(), owner.LifeToken());
  // Half a second is 30 frames, so the interval has fired once and the one-second timer is still
  // waiting when their owner is destroyed.
  StepFrames(world, 30);
  EXPECT_THAT(frames, ElementsAre(30));
  world.Destroy(object);
  // One frame is enough for the dead owner's timers to be dropped. Had they stayed, frame 60 would
  // have been recorded too.
  StepFrames(world, 1);
  EXPECT_FALSE(world.timers().Pending(once));
  StepFrames(world, 120);
  EXPECT_THAT(frames, ElementsAre(30));
  EXPECT_EQ(world.timers().Count(), 0u);
}

TEST_F(TimersTest, TimerThatThrowsIsLoggedAndTheOthersStillFire) {
  LogCapture log;
  // Created first with the same delay, so it throws before the recording timer gets its turn on
  // frame 6.
  world.After(0.1, [] { throw std::runtime_error("timer broke"); });
  world.After(0.1, RecordFrame());
  StepFrames(world, 6);
  EXPECT_THAT(frames, ElementsAre(6));
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "timer broke"));
}

TEST_F(TimersTest, TimersFollowTheScaledClock) {
  world.SetTimeScale(0.5f);
  world.After(1.4, RecordFrame());
  // At half speed 1.4 scaled seconds take 2.8 real ones, which is 168 frames.
  StepFrames(world, 200);
  EXPECT_THAT(frames, ElementsAre(168));
}

TEST_F(TimersTest, TimerStreamEmitsZeroOnceAfterItsDelay) {
  std::vector<std::pair<std::int64_t, std::int64_t>> seen;  // value, frame
  auto sub =
      engine::TimerStream(1.4).Subscribe([&](const std::int64_t& v) { seen.emplace_back(v, world.time().frameCount); });
  StepFrames(world, 200);
  EXPECT_THAT(seen, ElementsAre(std::pair<std::int64_t, std::int64_t>{0, 84}));
}

TEST_F(TimersTest, TimerStreamEndedBeforeItsDelayNeverEmits) {
  int count = 0;
  auto sub = engine::TimerStream(1.0).Subscribe([&](const std::int64_t&) { ++count; });
  StepFrames(world, 30);
  sub.Unsubscribe();
  StepFrames(world, 60);
  EXPECT_EQ(count, 0);
  // Ending the subscription must also remove the timer behind it, not just mute the callback.
  EXPECT_EQ(world.timers().Count(), 0u);
}

TEST_F(TimersTest, EachTimerStreamSubscriptionCountsFromItsOwnStart) {
  // The stream only describes a timer; each Subscribe starts one of its own. Subscribed at frames
  // 0 and 10 with a delay of 30 frames, they fire on 30 and 40.
  auto stream = engine::TimerStream(0.5);
  auto a = stream.Subscribe([&](const std::int64_t&) { frames.push_back(world.time().frameCount); });
  StepFrames(world, 10);
  auto b = stream.Subscribe([&](const std::int64_t&) { frames.push_back(world.time().frameCount); });
  StepFrames(world, 60);
  EXPECT_THAT(frames, ElementsAre(30, 40));
}

TEST_F(TimersTest, IntervalStreamCountsUpEveryPeriod) {
  std::vector<std::pair<std::int64_t, std::int64_t>> seen;
  auto sub = engine::IntervalStream(0.5).Subscribe(
      [&](const std::int64_t& v) { seen.emplace_back(v, world.time().frameCount); });
  StepFrames(world, 90);
  using P = std::pair<std::int64_t, std::int64_t>;
  // The value counts firings from 0, so the first arrives after one full period and not at the
  // moment of subscribing.
  EXPECT_THAT(seen, ElementsAre(P{0, 30}, P{1, 60}, P{2, 90}));
  sub.Unsubscribe();
  StepFrames(world, 60);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TimersTest, IntervalStreamTiedToAComponentEndsWithIt) {
  auto& object = scene.CreateObject("o");
  auto& owner = object.AddComponent<Owner>();
  int count = 0;
  // A quarter second is 15 frames, giving two ticks in the first 30. AddTo hands the subscription
  // to the component, whose end then cancels the timer.
  engine::IntervalStream(0.25).Subscribe([&](const std::int64_t&) { ++count; }).AddTo(owner);
  StepFrames(world, 30);
  EXPECT_EQ(count, 2);
  world.Destroy(object);
  StepFrames(world, 60);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(world.timers().Count(), 0u);
}

TEST(TimerStreamLifetime, SubscriptionThatOutlivesItsWorldEndsQuietly) {
  // Declared outside the block so that it is still active when the world is destroyed.
  engine::Subscription tick;
  {
    engine::World world;
    tick = engine::IntervalStream(1.0).Subscribe([](const std::int64_t&) {});
  }
  tick.Unsubscribe();  // the world is gone: nothing to cancel, nothing touched
  EXPECT_FALSE(tick.Active());
}
