/*
 * Checks how UI rectangles are worked out from anchors, pivot, size and scale, and how group
 * settings combine down an object tree. Each layout test hangs elements under one canvas, sets
 * their fields and compares CanvasRect with hand-computed numbers. Rectangles are x, y, width,
 * height in canvas units, with y growing downwards from the top-left corner. The expected values
 * rest on a 720 by 1280 root unless a test sets another resolution. The group test builds its own
 * world and needs no canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"

namespace {

using engine::RectTransform;

// Compares within 0.001, since the layout arithmetic is in floats; the name and component index
// tell which table row and which of x, y, width or height failed.
void ExpectRect(const glm::vec4& actual, const glm::vec4& expected, const std::string& name) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << name << " component " << i;
}

// Members initialise in declaration order and each reference is drawn from the member above it, so
// the order must stay world, scene, object, canvas.
struct RectTransformTest : testing::Test {
  engine::World world;
  engine::Scene& scene = world.CreateScene("ui");
  engine::GameObject& canvasObject = scene.CreateObject("canvas");
  engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();

  RectTransform& Add(engine::GameObject& parent, const std::string& name) {
    return parent.CreateChild(name).AddComponent<RectTransform>();
  }
};

TEST_F(RectTransformTest, LaysOutAgainstTheCanvasByAnchorsPivotAndSize) {
  struct Case {
    std::string name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec4 expected;
  };
  // Size is the anchor span plus sizeDelta, and the pivot point sits at the same fraction of that
  // span, moved by the position. For "top bar" the width is 720 - 20 = 700 and x is 360 - 0.5 *
  // 700 = 10. For "bottom-right" x is 720 - 10 - 100 = 610.
  const std::vector<Case> cases{
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
      {"moved from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -40}, {100, 50}, {330, 575, 100, 50}},
      {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"bottom-right, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {610, 1220, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {20, 40, 680, 1200}},
      {"top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-20, 100}, {10, 30, 700, 100}},
  };
  for (const auto& c : cases) {
    // The elements pile up as siblings under the same canvas, so the expected values also require
    // that siblings don't affect each other.
    auto& rect = Add(canvasObject, c.name);
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    rect.sizeDelta = c.size;
    ExpectRect(rect.CanvasRect(), c.expected, c.name);
  }
}

TEST_F(RectTransformTest, ChildrenLayOutInTheirParentsRectangle) {
  auto& panel = Add(canvasObject, "panel");
  panel.SetCentered({0, 100}, {400, 300});  // 160, 590 .. 560, 890
  auto& title = Add(panel.gameObject(), "title");
  title.anchorMin = {0, 0};
  title.anchorMax = {1, 0};
  title.pivot = {0.5f, 0};
  title.sizeDelta = {0, 60};
  // The anchors span the panel's top edge, so a zero width delta gives the full 400, while the
  // height comes from sizeDelta alone.
  ExpectRect(title.CanvasRect(), {160, 590, 400, 60}, "title");
  auto& fill = Add(panel.gameObject(), "fill");
  fill.Stretch();
  ExpectRect(fill.CanvasRect(), panel.CanvasRect(), "stretched child");
}

TEST_F(RectTransformTest, ScaleWorksAboutThePivotAndCarriesToChildren) {
  auto& panel = Add(canvasObject, "panel");
  panel.SetCentered({0, 0}, {400, 200});
  panel.scale = {0.5f, 0.5f};
  // The pivot stays at 360, 640 while the size halves to 200 by 100, so the left edge is 360 - 100
  // = 260 and the top is 640 - 50 = 590.
  ExpectRect(panel.CanvasRect(), {260, 590, 200, 100}, "panel");
  auto& corner = Add(panel.gameObject(), "corner");
  corner.anchorMin = corner.anchorMax = corner.pivot = {0, 0};
  corner.sizeDelta = {100, 100};
  ExpectRect(corner.CanvasRect(), {260, 590, 50, 50}, "child of a scaled parent");
  EXPECT_EQ(corner.CanvasScale(), glm::vec2(0.5f));
  panel.scale = {0.0f, 0.0f};  // a pop-in before it starts
  // The corner was already measured at the old scale, so this also shows that a later change to
  // the parent reaches the child. Everything shrinks onto the panel's pivot.
  ExpectRect(corner.CanvasRect(), {360, 640, 0, 0}, "collapsed");
}

TEST_F(RectTransformTest, TheTransformShiftsAndScalesUiForTweens) {
  auto& button = Add(canvasObject, "button");
  button.SetCentered({0, 0}, {200, 100});
  button.transform().localPosition = {50, -20, 0};
  button.transform().localScale = {2, 2, 1};
  // The centre moves from 360, 640 to 410, 620 and the size doubles to 400 by 200, giving 410 -
  // 200 = 210 and 620 - 100 = 520.
  ExpectRect(button.CanvasRect(), {210, 520, 400, 200}, "button");
  auto& label = Add(button.gameObject(), "label");
  label.Stretch();
  ExpectRect(label.CanvasRect(), button.CanvasRect(), "label follows");
}

TEST_F(RectTransformTest, TheCanvasReferenceResolutionIsTheRootRectangle) {
  canvas.referenceResolution = {1080, 1920};
  auto& full = Add(canvasObject, "full");
  full.Stretch();
  ExpectRect(full.CanvasRect(), {0, 0, 1080, 1920}, "full");
  // Objects between the canvas and the element that are not UI are passed through.
  auto& group = canvasObject.CreateChild("plain group");
  auto& inner = Add(group, "inner");
  inner.Stretch();
  ExpectRect(inner.CanvasRect(), {0, 0, 1080, 1920}, "through a plain object");
}

TEST_F(RectTransformTest, ContainsIncludesTheEdges) {
  auto& rect = Add(canvasObject, "r");
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.anchoredPosition = {100, 100};
  rect.sizeDelta = {50, 20};
  EXPECT_TRUE(rect.Contains({100, 100}));
  // The far corner, 100 + 50 and 100 + 20, still counts as inside.
  EXPECT_TRUE(rect.Contains({150, 120}));
  EXPECT_FALSE(rect.Contains({150.5f, 110}));
  EXPECT_FALSE(rect.Contains({120, 99}));
}

TEST(CanvasGroupTest, AlphasMultiplyDownTheTreeAndGatesCombine) {
  engine::World world;
  auto& root = world.CreateScene("ui").CreateObject("root");
  auto& outer = root.AddComponent<engine::CanvasGroup>();
  outer.alpha = 0.5f;
  auto& middle = root.CreateChild("middle");
  auto& leaf = middle.CreateChild("leaf");
  auto& inner = leaf.AddComponent<engine::CanvasGroup>();
  inner.alpha = 0.5f;
  EXPECT_FLOAT_EQ(engine::EffectiveAlpha(leaf), 0.25f);
  // Only the outer group lies on the path from middle to the root; the one on leaf below it has no
  // effect.
  EXPECT_FLOAT_EQ(engine::EffectiveAlpha(middle), 0.5f);
  inner.SetEnabled(false);  // a disabled group counts for nothing
  EXPECT_FLOAT_EQ(engine::EffectiveAlpha(leaf), 0.5f);

  EXPECT_TRUE(engine::AcceptsTouches(leaf));
  outer.interactable = false;
  EXPECT_FALSE(engine::AcceptsTouches(leaf));
  // Restored so that blocksRaycasts alone causes the next refusal.
  outer.interactable = true;
  outer.blocksRaycasts = false;
  EXPECT_FALSE(engine::AcceptsTouches(middle));
}

}  // namespace
