/*
 * Checks that input pushed into a world waits until a later Step hands it to subscribers, in push
 * order and once per press, and that pushes made by other threads while frames run are not lost.
 */
#include "engine/input.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/world.hpp"

namespace engine {
namespace {

TEST(Input, KeysPressedReachTheGameAtTheNextFrameInTheirOrder) {
  World world;
  std::vector<std::int64_t> frames;
  auto keys = world.input().KeyPressed().Subscribe([&](Key) { frames.push_back(world.time().frameCount); });
  world.Step(0.016f);
  world.input().PushKeyDown(Key::Backquote);
  world.input().PushKeyDown(Key::Backquote);
  EXPECT_TRUE(frames.empty()) << "nothing before the frame";
  world.Step(0.016f);
  // The first step made frameCount 1, so both presses, pushed between the steps, are seen with
  // frame 2.
  EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 2}));
  world.Step(0.016f);
  EXPECT_EQ(frames.size(), 2u) << "each press once";
}

TEST(InputConcurrency, KeysAndTouchesPushedFromOtherThreadsAllArrive) {
  World world;
  int keys = 0;
  int touches = 0;
  auto k = world.input().KeyPressed().Subscribe([&](Key) { ++keys; });
  auto t = world.input().TouchStarted().Subscribe([&](const TouchStart&) { ++touches; });
  std::vector<std::thread> pushers;
  for (int i = 0; i < 4; ++i) {
    pushers.emplace_back([&world] {
      for (int n = 0; n < 250; ++n) {
        world.input().PushKeyDown(Key::Backquote);
        world.input().PushTouchStart({{1.0f, 2.0f}, 0});
      }
    });
  }
  for (int f = 0; f < 50; ++f) world.Step(0.016f);
  for (auto& p : pushers) p.join();
  // A push may land after the last of the 50 concurrent frames, so one step after the joins
  // collects the rest.
  world.Step(0.016f);
  EXPECT_EQ(keys, 1000);
  EXPECT_EQ(touches, 1000);
}

}  // namespace
}  // namespace engine
