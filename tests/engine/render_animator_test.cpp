/*
 * Drives an Animator through triggers and world frames and records the progress value handed to
 * its clips' pose callbacks. A trigger poses its clip at once, and each later frame advances it
 * until progress reaches 1. The fixture registers two clips, "shake" of half a second and "unlock"
 * of one second, each writing to its own vector, so a test can see which clip was posed and how
 * often.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::StepFrames;

struct AnimatorTest : testing::Test {
  engine::World world;
  // Lives in the world, so world must be declared first.
  engine::Animator& animator = world.CreateScene("s").CreateObject("lock").AddComponent<engine::Animator>();
  std::vector<float> shake;
  std::vector<float> unlock;

  void SetUp() override {
    animator.AddClip("shake", 0.5f, [this](float t) { shake.push_back(t); });
    animator.AddClip("unlock", 1.0f, [this](float t) { unlock.push_back(t); });
  }
};

TEST_F(AnimatorTest, ATriggerPosesItsClipAtOnceAndTheFrameClockAdvancesIt) {
  animator.SetTrigger("shake");
  EXPECT_THAT(shake, ElementsAre(0.0f));
  EXPECT_TRUE(animator.IsPlaying());
  EXPECT_EQ(animator.currentClip(), "shake");
  StepFrames(world, 15);  // a quarter of a second: half the clip
  EXPECT_NEAR(shake.back(), 0.5f, 1e-4f);
  // One pose from the trigger itself plus one for each of the 15 frames.
  EXPECT_EQ(shake.size(), 16u);
}

TEST_F(AnimatorTest, TheLastPoseStaysWhenTheClipEnds) {
  animator.SetTrigger("shake");
  // 40 frames are about 0.67 seconds, past the clip's 0.5, so progress has to stop at 1 and not
  // overshoot.
  StepFrames(world, 40);
  EXPECT_FLOAT_EQ(shake.back(), 1.0f);
  EXPECT_FALSE(animator.IsPlaying());
  const std::size_t posed = shake.size();
  StepFrames(world, 10);
  EXPECT_EQ(shake.size(), posed);  // no more poses after the end
  EXPECT_EQ(animator.currentClip(), "shake");
}

TEST_F(AnimatorTest, ANewTriggerReplacesTheClipPlaying) {
  animator.SetTrigger("shake");
  StepFrames(world, 6);
  animator.SetTrigger("unlock");
  const std::size_t shaken = shake.size();
  StepFrames(world, 30);
  EXPECT_EQ(shake.size(), shaken);
  // The new clip starts from 0 at its trigger; the frames spent on the old one do not count.
  EXPECT_NEAR(unlock.back(), 0.5f, 1e-4f);
  EXPECT_THAT(animator.triggers(), ElementsAre("shake", "unlock"));
}

TEST_F(AnimatorTest, AnUnknownTriggerIsOnlyRecorded) {
  animator.SetTrigger("shake");
  StepFrames(world, 3);
  // No clip of this name is registered here.
  animator.SetTrigger("reset");
  StepFrames(world, 3);
  EXPECT_EQ(animator.currentClip(), "shake");  // still playing its clip
  EXPECT_THAT(animator.triggers(), ElementsAre("shake", "reset"));
  EXPECT_THAT(unlock, IsEmpty());
}

TEST_F(AnimatorTest, OnlyTheLatestTriggersAreKept) {
  for (std::size_t i = 0; i < engine::Animator::kKeptTriggers + 5; ++i) animator.SetTrigger("t" + std::to_string(i));
  ASSERT_EQ(animator.triggers().size(), engine::Animator::kKeptTriggers);
  // With five triggers too many, t0 to t4 are dropped from the front.
  EXPECT_EQ(animator.triggers().front(), "t5");
  EXPECT_EQ(animator.triggers().back(), "t" + std::to_string(engine::Animator::kKeptTriggers + 4));
}

TEST_F(AnimatorTest, AClipWithoutDurationJumpsToItsEndPose) {
  std::vector<float> snap;
  animator.AddClip("reset", 0.0f, [&snap](float t) { snap.push_back(t); });
  animator.SetTrigger("reset");
  // The starting pose 0 is skipped, and no frame is needed.
  EXPECT_THAT(snap, ElementsAre(1.0f));
  EXPECT_FALSE(animator.IsPlaying());
}

TEST_F(AnimatorTest, AnInactiveAnimatorDoesNotAdvance) {
  animator.SetTrigger("unlock");
  animator.gameObject().SetActive(false);
  StepFrames(world, 30);
  // Just the pose made by the trigger.
  EXPECT_THAT(unlock, ElementsAre(0.0f));
  animator.gameObject().SetActive(true);
  StepFrames(world, 30);
  // Progress resumes where it stopped; counting the inactive half second as well would give 1.
  EXPECT_NEAR(unlock.back(), 0.5f, 1e-4f);
}

}  // namespace
