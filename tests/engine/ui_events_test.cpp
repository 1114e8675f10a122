/*
 * Checks which button a touch reaches when canvases, images, groups and labels overlap, and that
 * the event system turns touches into clicks. The helpers build small layouts around the point
 * (360, 640), and most tests ask for the button at a point without clicking it. Drawing order
 * decides what is on top, and the topmost element that takes touches hides what lies below even
 * when it has no button to offer. The last test sends real touches through the world's input and
 * steps frames.
 */
#include "engine/ui/ui_events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"

namespace {

using testing_support::StepFrames;

// Buttons and images laid out on canvases, and the clicks each button got.
struct UiEventsTest : testing::Test {
  engine::World world;
  engine::Scene& scene = world.CreateScene("ui");
  std::vector<std::string> clicks;
  // Holds the click subscriptions for as long as the fixture lives.
  std::vector<engine::Subscription> subscriptions;

  engine::GameObject& MakeCanvas(const std::string& name, int order = 0) {
    auto& object = scene.CreateObject(name);
    object.AddComponent<engine::Canvas>().sortingOrder = order;
    return object;
  }
  // With both anchors at the parent's corner the rect does not stretch: its size is sizeDelta, and
  // its centre lies at the given offset from that corner.
  static engine::RectTransform& Place(engine::GameObject& object, glm::vec2 centre, glm::vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return rect;
  }
  engine::Button& AddButton(engine::GameObject& parent, const std::string& name, glm::vec2 centre = {360, 640},
                            glm::vec2 size = {200, 100}) {
    auto& object = parent.CreateChild(name);
    Place(object, centre, size);
    auto& button = object.AddComponent<engine::Button>();
    // The name is copied into the callback, because the parameter is a reference that may be gone
    // by the time of a click.
    subscriptions.push_back(button.OnClick().Subscribe([this, name](engine::Unit) { clicks.push_back(name); }));
    return button;
  }
  engine::Image& AddImage(engine::GameObject& parent, const std::string& name, bool raycastTarget,
                          glm::vec2 centre = {360, 640}, glm::vec2 size = {400, 400}) {
    auto& object = parent.CreateChild(name);
    Place(object, centre, size);
    auto& image = object.AddComponent<engine::Image>();
    image.raycastTarget = raycastTarget;
    return image;
  }
  // Only looks up the button and does not click it, so clicks stays unchanged.
  std::string ClickedAt(glm::vec2 point) {
    engine::Button* button = engine::ButtonAt(world, point);
    if (button == nullptr) return "none";
    return button->gameObject().name();
  }
};

TEST_F(UiEventsTest, ATouchInsideAButtonFindsItAndOneOutsideFindsNone) {
  auto& canvas = MakeCanvas("canvas");
  AddButton(canvas, "play");
  EXPECT_EQ(ClickedAt({360, 640}), "play");
  // The button spans 260 to 460 across and 590 to 690 down, and its edge counts as inside.
  EXPECT_EQ(ClickedAt({260, 590}), "play");  // corner
  EXPECT_EQ(ClickedAt({250, 640}), "none");
}

TEST_F(UiEventsTest, HiddenDisabledAndNonInteractableButtonsAreNotClicked) {
  struct Case {
    std::string name;
    // A plain function pointer is enough, since none of the cases below captures anything.
    void (*make)(engine::Button&);
    bool clickByCode;  // Button::Click still works: only interaction switches it off, not raycast blocking
  };
  const std::vector<Case> cases{
      {"object inactive", [](engine::Button& b) { b.gameObject().SetActive(false); }, false},
      {"parent inactive", [](engine::Button& b) { b.gameObject().parent()->SetActive(false); }, false},
      {"component disabled", [](engine::Button& b) { b.SetEnabled(false); }, false},
      {"not interactable", [](engine::Button& b) { b.interactable = false; }, false},
      {"group not interactable",
       [](engine::Button& b) { b.gameObject().parent()->AddComponent<engine::CanvasGroup>().interactable = false; },
       false},
      {"group lets touches through",
       [](engine::Button& b) { b.gameObject().parent()->AddComponent<engine::CanvasGroup>().blocksRaycasts = false; },
       true},
  };
  for (const auto& c : cases) {
    auto& canvas = MakeCanvas("canvas " + c.name);
    auto& panel = canvas.CreateChild("panel");
    auto& button = AddButton(panel, c.name);
    c.make(button);
    EXPECT_EQ(ClickedAt({360, 640}), "none") << c.name;
    // The list is shared by all cases, so it is emptied to count this button's click alone.
    clicks.clear();
    button.Click();
    EXPECT_EQ(clicks.size(), c.clickByCode ? 1u : 0u) << c.name;
    // Every case puts its button on the same spot; hiding the canvas keeps it out of the next
    // case.
    canvas.SetActive(false);
  }
}

TEST_F(UiEventsTest, TheLaterDrawnElementIsOnTop) {
  auto& canvas = MakeCanvas("canvas");
  AddButton(canvas, "under");
  AddButton(canvas, "over", {400, 640});
  // The first button covers 260 to 460 and the second 300 to 500, so 380 lies in both and 270 in
  // the first alone.
  EXPECT_EQ(ClickedAt({380, 640}), "over");
  EXPECT_EQ(ClickedAt({270, 640}), "under");
  // A child draws after its parent.
  auto& parent = AddButton(canvas, "parent", {360, 300});
  // The offset counts from the parent's corner at (260, 250), which puts the child's centre at
  // (360, 300). It reaches from 335 to 385, so the touch at 300 falls on the parent.
  AddButton(parent.gameObject(), "child", {100, 50}, {50, 50});  // centred in its parent
  EXPECT_EQ(ClickedAt({360, 300}), "child");
  EXPECT_EQ(ClickedAt({300, 300}), "parent");
}

TEST_F(UiEventsTest, AHigherSortingOrderWinsWhateverTheCreationOrder) {
  auto& top = MakeCanvas("popup", 10);
  AddButton(top, "close");
  auto& hud = MakeCanvas("hud", 0);
  AddButton(hud, "settings");
  EXPECT_EQ(ClickedAt({360, 640}), "close");
  // Changed after the canvases were built, to show that the order is read at lookup and not fixed
  // at creation.
  top.GetComponent<engine::Canvas>()->sortingOrder = -1;
  EXPECT_EQ(ClickedAt({360, 640}), "settings");
  // Equal orders: the canvas made later is on top.
  top.GetComponent<engine::Canvas>()->sortingOrder = 0;
  EXPECT_EQ(ClickedAt({360, 640}), "settings");
  // A hidden canvas does not shield the one below.
  hud.SetActive(false);
  EXPECT_EQ(ClickedAt({360, 640}), "close");
}

TEST_F(UiEventsTest, BackdropsAndGreyedOutButtonsShieldWhatIsBelow) {
  auto& hud = MakeCanvas("hud", 0);
  AddButton(hud, "settings");
  auto& popup = MakeCanvas("popup", 5);
  // Covers the whole area from (0, 0) to (720, 1280). It has no button, so the touch ends there
  // and finds none instead of falling through to the settings button.
  auto& backdrop = AddImage(popup, "backdrop", true, {360, 640}, {720, 1280});
  EXPECT_EQ(ClickedAt({360, 640}), "none");
  EXPECT_TRUE(engine::IsPointerOverUi(world, {360, 640}));
  backdrop.raycastTarget = false;  // a picture only: touches pass
  EXPECT_EQ(ClickedAt({360, 640}), "settings");
  auto& greyed = AddButton(popup, "greyed");
  // A button that can't be used still takes the touch. Were it skipped, a tap on it would set off
  // whatever lies behind.
  greyed.interactable = false;
  EXPECT_EQ(ClickedAt({360, 640}), "none");
  // A fading-out group that no longer blocks lets the touch reach the HUD.
  popup.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(ClickedAt({360, 640}), "settings");
}

// The icon's centre works out at (300, 640) and the label's at (380, 640), the two points touched
// below. What is hit there is a child, and the button that contains it gets the touch.
TEST_F(UiEventsTest, TouchesInsideAButtonsChildrenClickTheButton) {
  auto& canvas = MakeCanvas("canvas");
  auto& button = AddButton(canvas, "buy");
  // Children are placed from the button's top-left corner at (260, 590).
  AddImage(button.gameObject(), "icon", true, {40, 50}, {40, 40});
  auto& label = button.gameObject().CreateChild("label");
  Place(label, {120, 50}, {100, 40});
  label.AddComponent<engine::Text>().text = "Buy";
  EXPECT_EQ(ClickedAt({300, 640}), "buy");
  EXPECT_EQ(ClickedAt({380, 640}), "buy");
}

// The picture is no raycast target and the label is plain text, so touches on them count as
// touching the game. The last point lies on nothing at all.
TEST_F(UiEventsTest, IsPointerOverUiOnlyForButtonsAndRaycastTargets) {
  auto& canvas = MakeCanvas("canvas");
  AddImage(canvas, "picture", false, {100, 100}, {100, 100});
  AddImage(canvas, "panel", true, {400, 100}, {100, 100});
  AddButton(canvas, "button", {360, 900});
  auto& label = canvas.CreateChild("label");
  Place(label, {360, 400}, {300, 60});
  label.AddComponent<engine::Text>().text = "Level 3";
  EXPECT_FALSE(engine::IsPointerOverUi(world, {100, 100}));
  EXPECT_TRUE(engine::IsPointerOverUi(world, {400, 100}));
  EXPECT_TRUE(engine::IsPointerOverUi(world, {360, 900}));
  EXPECT_FALSE(engine::IsPointerOverUi(world, {360, 400}));
  EXPECT_FALSE(engine::IsPointerOverUi(world, {600, 1200}));
}

TEST_F(UiEventsTest, TheEventSystemClicksOnTheFrameTheTouchArrives) {
  auto& canvas = MakeCanvas("canvas");
  auto& button = AddButton(canvas, "play");
  std::vector<std::int64_t> frames;
  subscriptions.push_back(button.OnClick().Subscribe([&](engine::Unit) { frames.push_back(world.time().frameCount); }));
  auto& events = scene.CreateObject("events").AddComponent<engine::UiEventSystem>();
  StepFrames(world, 3);
  world.input().PushTouchStart({{360, 640}, 0});
  world.input().PushTouchStart({{10, 10}, 1});  // misses
  StepFrames(world, 1);
  // Three frames had passed before the touch was pushed, so the click belongs to frame 4, the
  // first step after it. The second touch adds none.
  EXPECT_EQ(frames, std::vector<std::int64_t>{4});
  events.SetEnabled(false);
  // This touch arrives while the event system is off, and it is lost rather than saved up: after
  // switching back on, frame 6 shows a single click, the one for the touch pushed then.
  world.input().PushTouchStart({{360, 640}, 0});
  StepFrames(world, 1);
  EXPECT_EQ(clicks.size(), 1u);
  events.SetEnabled(true);
  world.input().PushTouchStart({{360, 640}, 0});
  StepFrames(world, 1);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{4, 6}));
}

}  // namespace
