/*
 * Checks how positions, rotations and scales combine down a chain of three objects, and how the
 * chain reacts to reparenting and destruction. Most cases set local values on one level and read
 * world values on another, with numbers small enough to work out by hand. A table at the end fixes
 * the axis order and turning directions of the Euler conversion.
 */
#include "engine/transform.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace {

// Compares each axis with an absolute tolerance, since sines and cosines of right angles do not
// come out exact in float.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

// The world comes first because it owns the scene and the objects behind the references below.
struct TransformTest : testing::Test {
  engine::World world;
  engine::Scene& scene = world.CreateScene("s");
  engine::GameObject& parent = scene.CreateObject("parent");
  engine::GameObject& child = parent.CreateChild("child");
  engine::GameObject& grandchild = child.CreateChild("grandchild");
};

}  // namespace

TEST_F(TransformTest, WorldPositionGoesThroughEveryParentsTranslationRotationAndScale) {
  parent.transform().localPosition = {10.0f, 0.0f, 0.0f};
  parent.transform().localRotation = AboutY(90.0f);
  parent.transform().localScale = glm::vec3(2.0f);
  child.transform().localPosition = {1.0f, 0.0f, 0.0f};
  // +x turned a quarter about y points to -z, and the parent's scale doubles it.
  ExpectNear(child.transform().position(), {10.0f, 0.0f, -2.0f});
  // In the parent's space this is (1, 0, 0) + (0, 3, 1) = (1, 3, 1). Doubled it is (2, 6, 2), the
  // quarter turn makes it (2, 6, -2), and the parent's offset gives (12, 6, -2).
  grandchild.transform().localPosition = {0.0f, 3.0f, 1.0f};
  ExpectNear(grandchild.transform().position(), {12.0f, 6.0f, -2.0f});
  ExpectNear(parent.transform().position(), {10.0f, 0.0f, 0.0f});
}

TEST_F(TransformTest, RotationAndForwardComposeDownTheHierarchy) {
  parent.transform().localRotation = AboutY(90.0f);
  child.transform().localRotation = AboutY(90.0f);
  // Two quarter turns add up to a half turn, taking +z to -z, while the parent alone takes it to
  // +x.
  ExpectNear(child.transform().forward(), {0.0f, 0.0f, -1.0f});
  ExpectNear(parent.transform().forward(), {1.0f, 0.0f, 0.0f});
}

TEST_F(TransformTest, SetPositionPlacesTheObjectInWorldSpaceUnderItsParent) {
  parent.transform().localPosition = {1.0f, 2.0f, 3.0f};
  parent.transform().localRotation = AboutY(-90.0f);
  parent.transform().localScale = {2.0f, 2.0f, 2.0f};
  child.transform().SetPosition({5.0f, 5.0f, 5.0f});
  ExpectNear(child.transform().position(), {5.0f, 5.0f, 5.0f});
  // The parent's steps undone in reverse: less its position (4, 3, 2), turned back a quarter (2,
  // 3, -4), halved (1, 1.5, -2).
  ExpectNear(child.transform().localPosition, {1.0f, 1.5f, -2.0f});
}

TEST_F(TransformTest, ReparentingKeepsTheLocalValuesSoTheObjectMovesWithItsNewParent) {
  auto& other = scene.CreateObject("other");
  other.transform().localPosition = {0.0f, 100.0f, 0.0f};
  grandchild.transform().localPosition = {1.0f, 0.0f, 0.0f};
  // The local (1, 0, 0) is left as it is, so the world position jumps by the new parent's 100.
  // Passing null makes the object a root, where local and world values agree.
  grandchild.SetParent(&other);
  EXPECT_EQ(grandchild.parent(), &other);
  EXPECT_EQ(child.transform().childCount(), 0u);
  EXPECT_EQ(other.transform().GetChild(0), &grandchild.transform());
  ExpectNear(grandchild.transform().position(), {1.0f, 100.0f, 0.0f});
  grandchild.SetParent(nullptr);
  EXPECT_EQ(grandchild.parent(), nullptr);
  ExpectNear(grandchild.transform().position(), {1.0f, 0.0f, 0.0f});
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
  // Accepting this would close a loop with no root, and a walk up the parents would never end. An
  // object as its own parent is the shortest such loop.
  parent.SetParent(&grandchild);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(grandchild.parent(), &child);
  parent.SetParent(&parent);
  EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(TransformTest, DestroyedChildLeavesItsParentsChildrenAtTheEndOfTheFrame) {
  world.Destroy(child);
  // Destroy only marks the child, so code still running in the frame sees an unchanged hierarchy;
  // the step removes it. The grandchild goes with it, leaving the parent alone in the scene's
  // list.
  EXPECT_EQ(parent.transform().childCount(), 1u);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(parent.transform().childCount(), 0u);
  ASSERT_EQ(scene.objects().size(), 1u);
  EXPECT_EQ(scene.objects().front().get(), &parent);
}

TEST(FromEulerDegrees, TurnsRollThenPitchThenYaw) {
  struct Case {
    glm::vec3 degrees;
    glm::vec3 forward;  // where +z ends up
    glm::vec3 up;       // where +y ends up
  };
  // In the last row a pitch of 45 tips +z down to (0, -0.707, 0.707), and the half turn of yaw
  // then flips z.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
      // Pitch then yaw: the nose goes down and stays down; yaw first would have pointed it along +x.
      {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
      // Roll then pitch: the roll is about the body's own forward axis.
      {{90, 0, 90}, {0, -1, 0}, {-1, 0, 0}},
      {{45, 180, 0}, {0, -0.7071068f, -0.7071068f}, {0, 0.7071068f, -0.7071068f}},
  };
  for (const Case& c : cases) {
    // Two axes are enough to fix a rotation, since the third follows from them.
    const glm::quat q = engine::FromEulerDegrees(c.degrees);
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    const glm::vec3 up = q * glm::vec3(0, 1, 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(forward[i], c.forward[i], 1e-5f) << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z;
      EXPECT_NEAR(up[i], c.up[i], 1e-5f) << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z;
    }
  }
}
