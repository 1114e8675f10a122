/*
 * Checks the tweens that react when a visibility component shows or hides its content: a fade, a
 * slide from and to the screen edges, and a move to a target. A test sets up the scene, adds the
 * visibility before the tween, then calls SetVisible() and steps frames, comparing the result with
 * the easing curve. The frame counts matter: a tween subscribes on its first frame, waits and
 * durations are counted in whole frames, and some animations advance in the frame that starts them
 * while others begin one frame later.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <stdexcept>

#include "engine/easing.hpp"
#include "engine/ui/canvas_group.hpp"
#include "ui/widgets/curve_moving_tween.hpp"
#include "ui/widgets/opacity_tween.hpp"
#include "ui/widgets/ui_panel_tween.hpp"
#include "ui/widgets/ui_position.hpp"
#include "widget_scene.hpp"

using engine::Ease;
using engine::Evaluate;
using pinlock::CurveMovingTween;
using pinlock::OpacityTween;
using pinlock::TweenDirection;
using pinlock::UIPanelTween;
using pinlock::WorldPosition;
using testing_support::kFrame;
using widgets_tests::WidgetScene;

namespace {

// The resting place of the element: the middle of the 720 x 1280 canvas.
constexpr glm::vec3 kCentre{360.0f, 640.0f, 0.0f};

// Holds when each of the three components is less than 0.05 away from the expected one.
MATCHER_P(Near, expected, "") { return glm::all(glm::lessThan(glm::abs(arg - expected), glm::vec3(0.05f))); }

struct OpacityTweenTest : testing::Test {
  WidgetScene s;
  // Initialised from s, so s has to stay declared above it.
  engine::CanvasGroup& group = s.element.AddComponent<engine::CanvasGroup>();

  // The alpha is set before the tween is added, because the tween takes the opacity it finds as
  // the one to fade back to. The visibility has to exist first as well, as the tween listens to
  // it.
  OpacityTween& Make(OpacityTween::Settings settings = {}) {
    group.alpha = 0.8f;
    s.AddVisibility();
    return s.element.AddComponent<OpacityTween>(settings);
  }
  // The fade's value `frames` frames after it started.
  static float Faded(float from, float to, float duration, int frames) {
    // The time is capped at the end of the fade. Halfway through, at frame 15 of a 0.5 s fade, t
    // is 0.5 and the curve gives 0.5, so a fade from 0 to 0.8 stands at 0.4.
    const float t = std::min(1.0f, frames * kFrame / duration);
    return from + (to - from) * Evaluate(Ease::QuintInOut, t);
  }
};

}  // namespace

TEST_F(OpacityTweenTest, ShowingFadesFromZeroToTheFirstOpacityOverTheDurationWithQuinticEaseInOut) {
  auto& tween = Make();
  s.visibility->SetVisible(true);
  // The alpha drops to zero at once, before any frame, so the content does not flash at full
  // opacity.
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  EXPECT_FLOAT_EQ(tween.startOpacity(), 0.8f);
  // The subscription is made on the first frame; the fade advances in that same frame.
  for (int frame = 1; frame <= 29; ++frame) {
    s.Step();
    ASSERT_NEAR(group.alpha, Faded(0.0f, 0.8f, 0.5f, frame), 1e-4f) << "frame " << frame;
  }
  // The fade is 30 frames long and the loop stopped at 29; the second step covers a rounding
  // shortfall in the summed time.
  s.Step(2);
  EXPECT_FLOAT_EQ(group.alpha, 0.8f);
}

TEST_F(OpacityTweenTest, HidingFadesOutDuringTheHideDelay) {
  Make();
  s.visibility->SetVisible(true);
  s.Step(40);
  s.visibility->SetVisible(false);
  EXPECT_FLOAT_EQ(group.alpha, 0.8f);
  // Half of the 30-frame fade, where the symmetric curve gives half of 0.8.
  s.Step(15);
  EXPECT_NEAR(group.alpha, 0.4f, 1e-3f);
  s.Step(15);
  EXPECT_NEAR(group.alpha, 0.0f, 1e-4f);
  // By the time the fade has reached zero the content has been switched off too.
  EXPECT_FALSE(s.content.activeSelf());
}

TEST_F(OpacityTweenTest, TheWaitsDelayTheFadesToTheFrame) {
  Make({.duration = 0.5f, .waitAppear = 0.25f, .waitDisappear = 0.1f});
  s.visibility->SetVisible(true);
  s.Step(15);  // the wait starts on the first frame and ends 15 frames later
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  s.Step(1);
  EXPECT_GT(group.alpha, 0.0f);
  s.Step(60);
  s.visibility->SetVisible(false);
  // The wait of 0.1 s is six frames long, so after five the alpha is untouched and after seven the
  // fade is under way.
  s.Step(5);
  EXPECT_FLOAT_EQ(group.alpha, 0.8f);
  s.Step(2);
  EXPECT_LT(group.alpha, 0.8f);
}

TEST_F(OpacityTweenTest, ANewValueStopsTheFadeStillWaitingToStart) {
  auto& tween = Make({.duration = 0.5f, .waitAppear = 0.0f, .waitDisappear = 0.3f});
  s.visibility->SetVisible(true);
  s.Step(40);
  // Called on the tween directly, so the visibility and its content stay on and just the tween's
  // own timing is tested.
  tween.OnVisibilityChange(false);
  // Six frames into a wait of 18, so the fade out has been requested but has not begun.
  s.Step(6);
  tween.OnVisibilityChange(true);
  s.Step(31);
  EXPECT_FLOAT_EQ(group.alpha, 0.8f);
  // Long enough for the cancelled wait and its fade to have run, had they still been pending.
  s.Step(60);
  EXPECT_FLOAT_EQ(group.alpha, 0.8f);
}

namespace {

struct UIPanelTweenTest : testing::Test {
  WidgetScene s;

  UIPanelTween& Make(UIPanelTween::Settings settings) {
    s.AddVisibility();
    return s.element.AddComponent<UIPanelTween>(settings);
  }
  glm::vec3 Position() const { return WorldPosition(s.element); }
};

struct OffsetCase {
  TweenDirection direction;
  glm::vec3 offset;      // with distance 0.5 on the 720 x 1280 canvas
  glm::vec3 entersFrom;  // where a full-distance slide starts when it is the show direction
  glm::vec3 leavesTo;    // and where it ends when it is the hide direction
};

// A slide enters from the centre minus the full offset and leaves to the centre plus it. For up,
// half the height gives -640 and the full height -1280, so it enters from 640 + 1280 = 1920 and
// leaves to 640 - 1280 = -640.
const OffsetCase kOffsets[] = {
    {TweenDirection::up, {0, -640, 0}, {360, 1920, 0}, {360, -640, 0}},
    {TweenDirection::right, {360, 0, 0}, {-360, 640, 0}, {1080, 640, 0}},
    {TweenDirection::down, {0, 640, 0}, {360, -640, 0}, {360, 1920, 0}},
    {TweenDirection::left, {-360, 0, 0}, {1080, 640, 0}, {-360, 640, 0}},
};

}  // namespace

TEST_F(UIPanelTweenTest, TheOffsetOfEachDirectionIsTheDistanceTimesTheScreenTowardsThatEdge) {
  auto& tween = Make({.distance = 0.5f});
  for (const OffsetCase& c : kOffsets) {
    EXPECT_THAT(tween.GetOffset(c.direction), Near(c.offset)) << static_cast<int>(c.direction);
  }
}

TEST_F(UIPanelTweenTest, ADirectionOutsideTheEnumerationIsNotHandled) {
  auto& tween = Make({});
  try {
    (void)tween.GetOffset(static_cast<TweenDirection>(4));
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "direction not handled");
  }
}

TEST_F(UIPanelTweenTest, EachDirectionEntersTowardsItAndLeavesTowardsIt) {
  for (const OffsetCase& c : kOffsets) {
    // A new scene for each direction, so position and visibility do not carry over from the case
    // before.
    WidgetScene scene;
    scene.AddVisibility();
    scene.element.AddComponent<UIPanelTween>(
        UIPanelTween::Settings{.showDirection = c.direction, .hideDirection = c.direction});
    scene.visibility->SetVisible(true);
    // Before the first frame the element waits at the place it would leave to, not at the place it
    // enters from.
    EXPECT_THAT(WorldPosition(scene.element), Near(c.leavesTo)) << "parked at the hide offset";
    scene.Step(2);  // the subscription, then the slide
    // One frame of the 0.75 s slide has passed, so the expected point is mixed with the curve's
    // value at that time.
    EXPECT_THAT(WorldPosition(scene.element),
                Near(glm::mix(c.entersFrom, kCentre, Evaluate(Ease::QuintInOut, kFrame / 0.75f))));
    // The slide lasts 45 frames at 60 frames a second, so this completes it.
    scene.Step(45);
    EXPECT_THAT(WorldPosition(scene.element), Near(kCentre));
    scene.visibility->SetVisible(false);
    scene.Step(46);
    EXPECT_THAT(WorldPosition(scene.element), Near(c.leavesTo));
  }
}

TEST_F(UIPanelTweenTest, ShowLeftHideRightEntersMovingLeftFromAScreenWidthToTheRightAndLeavesMovingRight) {
  Make({.showDirection = TweenDirection::left, .hideDirection = TweenDirection::right});
  s.visibility->SetVisible(true);
  s.Step(1);
  // The first frame subscribes and moves the element to the start of the slide. Here the entry
  // point, 360 + 720, equals the hidden place, because the two directions are opposite.
  EXPECT_THAT(Position(), Near(glm::vec3(1080, 640, 0)));
  float previous = Position().x;
  for (int frame = 0; frame < 45; ++frame) {
    s.Step();
    // Equality is allowed because the curve is almost flat near its ends, where a step can be too
    // small to show.
    ASSERT_LE(Position().x, previous);
    previous = Position().x;
  }
  EXPECT_THAT(Position(), Near(kCentre));
  // The slide out starts on the next frame and advances in it.
  s.visibility->SetVisible(false);
  s.Step(1 + 22);
  // After 23 of 45 frames the curve has just passed its middle, at about 0.55, which puts x near
  // 758.
  EXPECT_NEAR(Position().x, 360.0f + 720.0f * Evaluate(Ease::QuintInOut, 23 * kFrame / 0.75f), 0.05f);
  s.Step(23);
  EXPECT_THAT(Position(), Near(glm::vec3(1080, 640, 0)));
}

TEST_F(UIPanelTweenTest, TheWaitsHoldTheSlidesBack) {
  Make({.waitAppear = 0.2f, .waitDisappear = 0.1f});
  s.visibility->SetVisible(true);
  const glm::vec3 parked = Position();
  s.Step(12);  // subscribed on the first frame, so the wait ends on the 13th
  EXPECT_THAT(Position(), Near(parked));
  s.Step(1);
  EXPECT_THAT(Position(), Near(glm::vec3(360, 1920, 0) +
                               (kCentre - glm::vec3(360, 1920, 0)) * Evaluate(Ease::QuintInOut, kFrame / 0.75f)));
  // Lets the rest of the slide in finish, so the hide starts from the centre.
  s.Step(60);
  s.visibility->SetVisible(false);
  s.Step(5);
  EXPECT_THAT(Position(), Near(kCentre));
  // The sixth frame ends the 0.1 s wait and already moves the element; by default it leaves
  // towards smaller y.
  s.Step(1);
  EXPECT_LT(Position().y, kCentre.y);
}

TEST_F(UIPanelTweenTest, WithoutAVisibilityAboveItStaysAtItsHiddenOffsetAndNeverBecomesReady) {
  engine::GameObject& loose = s.canvas.CreateChild("loose");
  loose.AddComponent<engine::RectTransform>().SetCentered({0, 0}, {10, 10});
  auto& tween = loose.AddComponent<UIPanelTween>();
  s.Step(5);
  EXPECT_FALSE(tween.isReady());
  // The request has no effect even after 60 frames, because the tween is linked to a visibility
  // that it cannot find and so is not ready.
  tween.SetVisible(true, false);
  s.Step(60);
  // One screen height from the centre: 640 - 1280 = -640.
  EXPECT_THAT(WorldPosition(loose), Near(glm::vec3(360, -640, 0)));
}

TEST_F(UIPanelTweenTest, UnlinkedItKeepsAnEarlyRequestUntilReadyAndAForcedHidePlacesItAtOnce) {
  engine::GameObject& loose = s.canvas.CreateChild("loose");
  loose.AddComponent<engine::RectTransform>().SetCentered({0, 0}, {10, 10});
  // Without the link the tween does not wait for a visibility and becomes ready by itself.
  auto& tween = loose.AddComponent<UIPanelTween>(UIPanelTween::Settings{.linkWithParent = false});
  tween.SetVisible(true, false);
  EXPECT_FALSE(tween.isReady());
  // One frame to become ready and 45 for the slide; the request made before that was kept and is
  // carried out now.
  s.Step(46);
  EXPECT_TRUE(tween.isReady());
  EXPECT_THAT(WorldPosition(loose), Near(kCentre));
  tween.SetVisible(true, false);
  s.Step(10);
  // The second argument forces the change: the element is at its hidden place before any further
  // frame, although a show was running.
  tween.SetVisible(false, true);
  EXPECT_THAT(WorldPosition(loose), Near(glm::vec3(360, -640, 0)));
  // Shows that the interrupted slide was stopped and does not move the element afterwards.
  s.Step(60);
  EXPECT_THAT(WorldPosition(loose), Near(glm::vec3(360, -640, 0)));
}

namespace {

struct CurveMovingTweenTest : testing::Test {
  WidgetScene s;
  // MakeTarget() uses s, so s has to stay declared above it.
  engine::GameObject& target = MakeTarget();

  engine::GameObject& MakeTarget() {
    engine::GameObject& t = s.canvas.CreateChild("counter");
    // Relative to the centre of the canvas, which gives the world position (360 - 260, 640 + 560)
    // = (100, 1200).
    t.AddComponent<engine::RectTransform>().SetCentered({-260.0f, 560.0f}, {50.0f, 50.0f});
    return t;
  }
};

}  // namespace

TEST_F(CurveMovingTweenTest, HidingMovesItStraightToTheTargetWithSineEaseInOutAndShowingDoesNotBringItBack) {
  s.AddVisibility();
  s.element.AddComponent<CurveMovingTween>(CurveMovingTween::Settings{.endTarget = &target, .duration = 0.4f});
  s.visibility->SetVisible(true);
  s.Step(3);
  // Showing does not move the element; this tween acts on hiding.
  EXPECT_THAT(WorldPosition(s.element), Near(kCentre));
  s.visibility->SetVisible(false);
  const glm::vec3 end(100.0f, 1200.0f, 0.0f);
  // The move takes 0.4 s, or 24 frames, and advances in the frame after the hide, so frame 1
  // already lies on the curve.
  for (int frame = 1; frame < 24; ++frame) {
    s.Step();
    const float t = Evaluate(Ease::SineInOut, frame * kFrame / 0.4f);
    ASSERT_THAT(WorldPosition(s.element), Near(glm::mix(kCentre, end, t))) << "frame " << frame;
  }
  s.Step(2);
  EXPECT_THAT(WorldPosition(s.element), Near(end));
  s.Step(40);  // the content is off by now; shown again, it stays where it went
  s.visibility->SetVisible(true);
  s.Step(30);
  EXPECT_THAT(WorldPosition(s.element), Near(end));
}

TEST_F(CurveMovingTweenTest, WithoutATargetHidingLeavesItWhereItIs) {
  s.AddVisibility();
  auto& tween = s.element.AddComponent<CurveMovingTween>(CurveMovingTween::Settings{.duration = 0.4f});
  s.visibility->SetVisible(true);
  s.Step(3);
  s.visibility->SetVisible(false);
  s.Step(30);
  // Asks for the move directly as well, so neither the hide nor an explicit call moves an element
  // that has no target.
  tween.MoveEnd();
  s.Step(30);
  EXPECT_THAT(WorldPosition(s.element), Near(kCentre));
}
