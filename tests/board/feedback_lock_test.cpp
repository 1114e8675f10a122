/*
 * Checks the lock that answers how a board goes: a shake for a line that does not win, an unlock
 * for a win, nothing for a loss, and a reset when a board that has ended is replaced. Shake and
 * unlock come 1.5 s after the publication, the reset in the new board's own. Most tests read the
 * animator's trigger history; the last one lets the clips run and measures the parts they move.
 */
#include <gtest/gtest.h>

#include "board/lock_animation_controller.hpp"
#include "engine/render/animator.hpp"
#include "feedback_fixture.hpp"

namespace feedback_test {
namespace {

using Triggers = std::vector<std::string>;

class LockTest : public FeedbackTest {
 protected:
  // The list grows over the whole test, so a test compares the full history or cuts off what was
  // there before.
  [[nodiscard]] const Triggers& Fired() const { return feedback_.lockAnimator->triggers(); }
  // The lock's first child is the rig that a shake moves, and the shackle is the rig's second
  // child.
  [[nodiscard]] engine::Transform& Shackle() const {
    return *scene->Find("Lock")->transform().GetChild(0)->gameObject().transform().GetChild(1);
  }
};

TEST_F(LockTest, ALineThatDoesNotWinShakesTheLockAfterItsDelay) {
  StartLevel(3, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  StepSeconds(2.0);
  ASSERT_TRUE(Fired().empty()) << "a fresh board in progress after one in progress";
  Place({3, 2, 1});
  Step();
  // Brackets the 1.5 s delay: nothing two frames before it, the shake by a frame after.
  StepSeconds(1.5 - 2 * kFrame);
  EXPECT_TRUE(Fired().empty());
  StepSeconds(3 * kFrame);
  EXPECT_EQ(Fired(), Triggers{"shake"});
  Place({2});  // an open line: nothing
  StepSeconds(3.0);
  EXPECT_EQ(Fired(), Triggers{"shake"});
}

TEST_F(LockTest, TheLockAnswersEachWayABoardEnds) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> pins;  // played in one frame from a fresh board of 2 lines
    Triggers afterDelay;
  };
  // In the last two cases the 2 of the first line is right and is carried over, so two more pins
  // complete the second line: 1 and 3 make 1, 2, 3, while 3 and 1 make 3, 2, 1 again.
  const std::vector<Case> cases{
      {"won at once", {1, 2, 3}, {"unlock"}},
      {"won on the last line", {3, 2, 1, 1, 3}, {"unlock"}},
      {"lost", {3, 2, 1, 3, 1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = Fired().size();
    StartLevel(2, 3, {1, 2, 3}, {1, 2, 3});
    Step();
    for (auto id : c.pins) pinlock::MasterDux::Dispatch(pinlock::PinPlaceReducer::ActionCreator::Place(id));
    Step();
    ASSERT_NE(Board().state(), pinlock::GridState::inProgress);
    StepSeconds(2.0);
    // The rounds share one lock, so the triggers of earlier rounds are cut off before comparing.
    EXPECT_EQ(Triggers(Fired().begin() + static_cast<std::ptrdiff_t>(before), Fired().end()), c.afterDelay);
    // The next board resets it in its own publication.
    StartLevel(2, 3, {1, 2, 3}, {1, 2, 3});
    Step();
    EXPECT_EQ(Fired().back(), "reset");
  }
}

TEST_F(LockTest, ARestartInMidLevelShakesTheLock) {
  StartLevel(3, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  Place({3, 2, 1});
  Step();
  StepSeconds(2.0);
  ASSERT_EQ(Fired(), Triggers{"shake"});
  // No reset fires here, as the old board was still in progress.
  StartLevel(3, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  StepSeconds(1.6);
  EXPECT_EQ(Fired(), (Triggers{"shake", "shake"})) << "the last completed line went back to none";
}

TEST_F(LockTest, ANewBoardBeforeTheUnlockKeepsTheNewLockClosed) {
  StartLevel(3, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  Place({1, 2, 3});
  Step();
  // Just under the 1.5 s delay, so the unlock is still pending when the new board arrives and must
  // then not fire at all.
  StepSeconds(1.45);  // the success panel is open; next level at once
  Skip();
  StartLevel(3, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  StepSeconds(2.0);
  EXPECT_EQ(Fired(), Triggers{"reset"});
}

TEST_F(LockTest, TheClipsOpenAndCloseTheShackle) {
  const glm::vec3 closed = Shackle().localPosition;
  const glm::quat closedRotation = Shackle().localRotation;
  StartLevel(3, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  Place({1, 2, 3});
  Step();
  // The delay plus a second for the clip to play out.
  StepSeconds(1.5 + 1.0);
  EXPECT_EQ(feedback_.lockAnimator->currentClip(), "unlock");
  EXPECT_FALSE(feedback_.lockAnimator->IsPlaying());
  EXPECT_GT(Shackle().localPosition.y, closed.y + 0.3f) << "risen";
  // The dot product of two unit quaternions is 1 or -1 for the same rotation, so its size is
  // compared: below 0.99 means clearly turned.
  EXPECT_LT(std::abs(glm::dot(Shackle().localRotation, closedRotation)), 0.99f) << "swung open";

  StartLevel(3, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  StepSeconds(0.5);
  EXPECT_NEAR(glm::length(Shackle().localPosition - closed), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(Shackle().localRotation, closedRotation)), 1.0f, 1e-5f);

  // A shake ends where it started.
  const glm::vec3 rig = Shackle().parent()->localPosition;
  // Set directly on the animator, so there is no delay and 0.2 s is in the middle of the shake.
  feedback_.lockAnimator->SetTrigger("shake");
  StepSeconds(0.2);
  EXPECT_NE(Shackle().parent()->localPosition, rig);
  StepSeconds(0.5);
  EXPECT_NEAR(glm::length(Shackle().parent()->localPosition - rig), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(Shackle().localPosition - closed), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace feedback_test
