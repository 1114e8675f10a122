/*
 * Runs the small timed widgets frame by frame and checks their values at the start, midway and
 * just after the end. OneShotTest gives the component widgets an object with an Image; adding the
 * component starts its run, and Reenable starts it again. TrToggleTween is no component, so its
 * tests build a bare world and call Show themselves. Times become frames at 60 a second, and end
 * checks mostly step one frame further, so that rounding in the summed time cannot decide the
 * result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/easing.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "ui/widgets/button_delay_show.hpp"
#include "ui/widgets/tr_toggle_tween.hpp"
#include "ui/widgets/ui_color_tween.hpp"
#include "ui/widgets/ui_image_fill_tween.hpp"
#include "widget_scene.hpp"

using engine::Color;
using engine::Ease;
using engine::Evaluate;
using pinlock::ButtonDelayShow;
using pinlock::TrToggleTween;
using pinlock::UIColorTween;
using pinlock::UIImageFillTween;
using testing_support::kFrame;
using widgets_tests::WidgetScene;

namespace {

// Red and blue differ in two channels, so the halfway mix (0.5, 0, 0.5) cannot be mistaken for
// either end.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Compares each channel with a tolerance of 0.001, as the tweened values carry rounding from the
// summed frame times.
MATCHER_P(NearColor, expected, "") {
  return std::abs(arg.r - expected.r) < 1e-3f && std::abs(arg.g - expected.g) < 1e-3f &&
         std::abs(arg.b - expected.b) < 1e-3f && std::abs(arg.a - expected.a) < 1e-3f;
}

// The members initialise in this order: the object needs the scene's canvas, and the image needs
// the object.
struct OneShotTest : testing::Test {
  WidgetScene s;
  engine::GameObject& object = s.canvas.CreateChild("widget");
  engine::Image& image = object.AddComponent<engine::Image>();

  // Both switches happen in the same frame, with no step between, so the new run starts at the
  // current time.
  void Reenable() {
    object.SetActive(false);
    object.SetActive(true);
  }
};

}  // namespace

// Steps 1 to 60 are the wait, step 90 is halfway through the change, and at step 119 the object
// must still be on.
TEST_F(OneShotTest, AColorTweenWithDefaultTimingWaitsASecondChangesOverASecondThenSwitchesItsObjectOff) {
  object.AddComponent<UIColorTween>(UIColorTween::Settings{.start = kRed, .end = kBlue});
  EXPECT_THAT(image.color, NearColor(kRed));
  s.Step(60);
  EXPECT_THAT(image.color, NearColor(kRed));
  s.Step(30);
  EXPECT_THAT(image.color, NearColor(engine::Lerp(kRed, kBlue, 0.5f)));
  EXPECT_TRUE(object.activeSelf());
  s.Step(29);
  EXPECT_TRUE(object.activeSelf());
  s.Step(2);
  EXPECT_THAT(image.color, NearColor(kBlue));
  EXPECT_FALSE(object.activeSelf());
}

// Without a delay, 0.5 s is 30 frames, so 15 steps are the midpoint, where the colours are mixed
// from the end towards the start.
TEST_F(OneShotTest, AReversedColorTweenRunsFromTheEndColourToTheStartColour) {
  object.AddComponent<UIColorTween>(
      UIColorTween::Settings{.start = kRed, .end = kBlue, .duration = 0.5f, .delay = 0.0f, .reverse = true});
  EXPECT_THAT(image.color, NearColor(kBlue));
  s.Step(15);
  EXPECT_THAT(image.color, NearColor(engine::Lerp(kBlue, kRed, 0.5f)));
  s.Step(16);
  EXPECT_THAT(image.color, NearColor(kRed));
  EXPECT_FALSE(object.activeSelf());
}

// The first run would have ended 30 frames after the restart. At 100 steps the new run is 40
// frames into its 60-frame change and the object is still on.
TEST_F(OneShotTest, AColorTweenEnabledAgainStartsOverAndTheRunCutShortNeverSwitchesItOff) {
  object.AddComponent<UIColorTween>(UIColorTween::Settings{.start = kRed, .end = kBlue});
  s.Step(90);
  Reenable();
  EXPECT_THAT(image.color, NearColor(kRed));
  s.Step(100);
  EXPECT_TRUE(object.activeSelf());
  EXPECT_THAT(image.color, NearColor(engine::Lerp(kRed, kBlue, 40 * kFrame)));
  s.Step(21);
  EXPECT_FALSE(object.activeSelf());
}

// The 0.3 set beforehand must be overwritten with the default start of 1. The wait is 15 frames,
// and the loop's first step is the 15th, where the tween has already advanced one frame. At frame
// 15 of 30 the fill is 1 - 0.707 = 0.293.
TEST_F(OneShotTest, AnImageFillSetsTheStartAtOnceWaitsThenTweensWithSineEaseOut) {
  image.fillAmount = 0.3f;
  object.AddComponent<UIImageFillTween>(UIImageFillTween::Settings{.duration = 0.5f, .wait = 0.25f});
  EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);
  s.Step(14);
  EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);
  for (int frame = 1; frame < 30; ++frame) {
    s.Step();
    ASSERT_NEAR(image.fillAmount, 1.0f - Evaluate(Ease::SineOut, frame * kFrame / 0.5f), 1e-4f) << frame;
  }
  s.Step(2);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.0f);
}

TEST_F(OneShotTest, AnImageFillEnabledAgainStartsOverWithoutTheEarlierWait) {
  object.AddComponent<UIImageFillTween>(
      UIImageFillTween::Settings{.duration = 0.2f, .wait = 0.5f, .start = 0.0f, .end = 1.0f});
  s.Step(20);
  Reenable();
  s.Step(25);  // the first run's wait would have ended here
  EXPECT_FLOAT_EQ(image.fillAmount, 0.0f);
  // The 5 frames left of the new 30-frame wait, then 12 for the fill and one spare.
  s.Step(30 - 25 + 13);
  EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);
}

// Destroyed at frame 3 of a 12-frame wait; the 60 steps run well past the time the fill would have
// taken.
TEST_F(OneShotTest, AnImageFillWhoseObjectIsDestroyedDuringItsWaitDoesNothing) {
  object.AddComponent<UIImageFillTween>(UIImageFillTween::Settings{.duration = 0.2f, .wait = 0.2f});
  s.Step(3);
  s.world.Destroy(object);
  s.Step(60);
  EXPECT_EQ(s.world.tweens().Count(), 0u);
}

// The delay is 24 frames. Step 23 is the last at which a click must not count; one step later the
// button takes clicks and is opaque.
TEST_F(OneShotTest, ADelayedButtonIsHiddenAndUntouchableUntilItsDelayHasPassed) {
  auto& button = object.AddComponent<engine::Button>();
  auto& group = object.AddComponent<engine::CanvasGroup>();
  object.AddComponent<ButtonDelayShow>(0.4f);
  int clicks = 0;
  auto sub = button.OnClick().Subscribe([&](const engine::Unit&) { ++clicks; });
  EXPECT_FALSE(button.interactable);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  s.Step(23);
  button.Click();
  EXPECT_EQ(clicks, 0);
  s.Step(1);
  EXPECT_TRUE(button.interactable);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  button.Click();
  EXPECT_EQ(clicks, 1);
}

// After the restart, 12 steps make 24 in total, enough only if the earlier 12 still counted; the
// button must wait 12 more.
TEST_F(OneShotTest, ADelayedButtonEnabledAgainWaitsTheWholeDelayAgain) {
  auto& button = object.AddComponent<engine::Button>();
  object.AddComponent<engine::CanvasGroup>();
  object.AddComponent<ButtonDelayShow>(0.4f);
  s.Step(12);
  Reenable();
  s.Step(12);
  EXPECT_FALSE(button.interactable);
  s.Step(12);
  EXPECT_TRUE(button.interactable);
}

// Asking for the state it is already in creates no tween. The 0.3 s take 18 frames, so after 9 the
// height is 6 * 0.707 = 4.24. Show only starts the move: right after the second call the object is
// still at 6.
TEST(TrToggleTween, TogglingTweensTowardsThePositionOfTheNewStateWithSineEaseOut) {
  engine::World world;
  engine::GameObject& object = world.CreateScene("s").CreateObject("drawer");
  const glm::vec3 shown(0, 0, 0);
  const glm::vec3 hidden(0, 6, 0);
  TrToggleTween toggle(object.transform(), shown, hidden, 0.3f);
  EXPECT_TRUE(toggle.isShow());
  toggle.Show(true);
  EXPECT_EQ(world.tweens().Count(), 0u);

  toggle.Show(false);
  EXPECT_FALSE(toggle.isShow());
  testing_support::StepFrames(world, 9);
  EXPECT_NEAR(object.transform().position().y, 6.0f * Evaluate(Ease::SineOut, 0.5f), 1e-3f);
  testing_support::StepFrames(world, 10);
  EXPECT_NEAR(object.transform().position().y, 6.0f, 1e-5f);

  toggle.Show(true);
  EXPECT_NEAR(object.transform().position().y, 6.0f, 1e-5f);
  testing_support::StepFrames(world, 19);
  EXPECT_NEAR(object.transform().position().y, 0.0f, 1e-5f);
}

// The toggle outlives the object it moves, so the running tween must end without touching the
// destroyed transform.
TEST(TrToggleTween, ATransformDestroyedDuringTheTweenIsLeftAlone) {
  engine::World world;
  engine::GameObject& object = world.CreateScene("s").CreateObject("drawer");
  TrToggleTween toggle(object.transform(), {0, 0, 0}, {0, 6, 0}, 0.3f);
  toggle.Show(false);
  world.Destroy(object);
  testing_support::StepFrames(world, 30);
  EXPECT_EQ(world.tweens().Count(), 0u);
}
