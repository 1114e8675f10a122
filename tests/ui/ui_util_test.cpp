/*
 * Checks small helpers for UI code: a clamped lookup in a price list, removing or switching off
 * the children of a container, and attaching a click callback to an object. The object tests build
 * a bare world without stores. Destruction takes effect at the end of a frame, so those tests step
 * the world once before looking at the result.
 */
#include "ui/ui_util.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"

namespace pinlock {
namespace {

// With three prices the last index is 2, so index 7 gives 600 as well. Clamping works at the upper
// end only: a negative index throws, and so does an empty list, which has no last value to fall
// back on.
TEST(UIUtil, ArrayValByIndexClampsPastTheEndToTheLastValue) {
  const std::vector<int> prices{100, 250, 600};
  EXPECT_EQ(UIUtil::ArrayValByIndex(prices, 0), 100);
  EXPECT_EQ(UIUtil::ArrayValByIndex(prices, 2), 600);
  EXPECT_EQ(UIUtil::ArrayValByIndex(prices, 7), 600);
  EXPECT_THROW((void)UIUtil::ArrayValByIndex(std::vector<int>{}, 0), std::out_of_range);
  EXPECT_THROW((void)UIUtil::ArrayValByIndex(prices, -1), std::out_of_range);
}

TEST(UIUtil, DestroyedChildrenStayUntilTheEndOfTheFrame) {
  engine::World world;
  auto& container = world.CreateScene("ui").CreateObject("Container");
  for (int i = 0; i < 3; ++i) container.CreateChild("Old");
  UIUtil::DestoryChildren(container.transform());
  container.CreateChild("New");
  // Three old children and the new one. Code that counts children in the same frame has to allow
  // for those already marked as destroyed.
  ASSERT_EQ(container.transform().childCount(), 4u) << "the old children are still there beside the new one";
  for (auto* child : container.transform().children()) {
    EXPECT_EQ(child->gameObject().IsDestroyed(), child->gameObject().name() == "Old");
  }
  world.Step(testing_support::kFrame);
  ASSERT_EQ(container.transform().childCount(), 1u);
  EXPECT_EQ(container.transform().GetChild(0)->gameObject().name(), "New");
}

TEST(UIUtil, DisableChildrenSwitchesEveryChildOff) {
  engine::World world;
  auto& container = world.CreateScene("ui").CreateObject("Container");
  // With no children there is nothing to switch, and the container itself stays on.
  UIUtil::DisableChildren(container.transform());
  EXPECT_TRUE(container.activeSelf());
  auto& a = container.CreateChild("a");
  auto& b = container.CreateChild("b");
  UIUtil::DisableChildren(container.transform());
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  EXPECT_TRUE(container.activeSelf());
}

TEST(UIUtil, AClickObserverLastsAsLongAsItsObject) {
  engine::World world;
  auto& scene = world.CreateScene("ui");
  auto& object = scene.CreateObject("Button");
  auto& button = object.AddComponent<engine::Button>();
  int clicks = 0;
  EXPECT_TRUE(UIUtil::GetClickObserver(object, [&] { ++clicks; }));
  button.Click();
  EXPECT_EQ(clicks, 1);
  auto& plain = scene.CreateObject("Plain");
  // An object without a Button gives false, and the callback is not attached.
  EXPECT_FALSE(UIUtil::GetClickObserver(plain, [&] { ++clicks; }));
  world.Destroy(object);
  world.Step(testing_support::kFrame);
  // The button went with its object and is not clicked again; the count shows that destroying it
  // did not run the callback.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace pinlock
