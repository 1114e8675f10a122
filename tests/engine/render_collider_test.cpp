/*
 * Checks ray hits on box and sphere colliders, the raycast over a whole world, and the camera's
 * mapping between world points and screen pixels. The shape tests call Intersect directly on
 * colliders built from a case table, while the raycast tests fill a scene and look at which
 * collider comes back. The picking test chains the parts: project an object, turn its pixel into a
 * ray, cast it. The rays have unit directions, so hit distances are lengths in world units.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/render/collider.hpp"
#include "engine/render/physics.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"

namespace {

using engine::BoxCollider;
using engine::Ray;
using engine::SphereCollider;

struct ColliderCase {
  std::string name;
  glm::vec3 position;
  glm::vec3 scale;
  glm::vec3 center;
  float extent;  // box size (all axes) or sphere radius
  Ray ray;
  std::optional<float> expected;
};

// Starts at the origin and runs along +z, so a hit distance equals the z of the point that was
// hit.
const Ray kForward{{0, 0, 0}, {0, 0, 1}};

struct ColliderTest : testing::Test {
  engine::World world;
  engine::Scene& scene = world.CreateScene("test");
};

TEST_F(ColliderTest, BoxFollowsItsObjectsWorldPositionAndScale) {
  // A box reaches half of size times scale to either side of its middle. In the scaled-centre row
  // the offset 1 becomes 2, so the middle is at z = 7 and the near face at 6. The wide box spans x
  // from -0.9 to 2.1 and covers the ray; the unscaled one starts at 0.1. From inside, the distance
  // is to the exit face. The slanted ray enters at (2.5, 0, 2.5).
  const std::vector<ColliderCase> cases{
      {"ahead", {0, 0, 5}, {1, 1, 1}, {0, 0, 0}, 1.0f, kForward, 4.5f},
      {"scaled", {0, 0, 5}, {2, 2, 2}, {0, 0, 0}, 1.0f, kForward, 4.0f},
      {"centre is scaled too", {0, 0, 5}, {2, 2, 2}, {0, 0, 1}, 1.0f, kForward, 6.0f},
      {"beside", {0.6f, 0, 5}, {1, 1, 1}, {0, 0, 0}, 1.0f, kForward, std::nullopt},
      {"beside but wide", {0.6f, 0, 5}, {3, 1, 1}, {0, 0, 0}, 1.0f, kForward, 4.5f},
      {"behind the ray", {0, 0, -5}, {1, 1, 1}, {0, 0, 0}, 1.0f, kForward, std::nullopt},
      {"ray starts inside", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 1.0f, kForward, 0.5f},
      {"parallel outside", {0, 2, 0}, {1, 1, 1}, {0, 0, 0}, 1.0f, Ray{{-5, 0, 0}, {1, 0, 0}}, std::nullopt},
      {"negative scale", {0, 0, 5}, {-2, 2, 2}, {0, 0, 0}, 1.0f, kForward, 4.0f},
      {"slanted ray",
       {3, 0, 3},
       {1, 1, 1},
       {0, 0, 0},
       1.0f,
       Ray{{0, 0, 0}, glm::normalize(glm::vec3(1, 0, 1))},
       std::sqrt(2.0f) * 2.5f},
  };
  for (const auto& c : cases) {
    auto& object = scene.CreateObject(c.name);
    object.transform().localPosition = c.position;
    object.transform().localScale = c.scale;
    auto& box = object.AddComponent<BoxCollider>();
    box.size = glm::vec3(c.extent);
    box.center = c.center;
    const auto hit = box.Intersect(c.ray);
    // An ASSERT, because a mismatch has to end the test before an empty optional is dereferenced
    // below.
    ASSERT_EQ(hit.has_value(), c.expected.has_value()) << c.name;
    if (hit) {
      EXPECT_NEAR(*hit, *c.expected, 1e-4f) << c.name;
    }
    object.SetActive(false);
  }
}

TEST_F(ColliderTest, SphereFollowsItsObjectsWorldPositionAndLargestScale) {
  // The radius grows with the largest axis scale: 0.5 times 4 gives 2, so the near side is at 5 -
  // 2 = 3. A centre of -1 at scale 2 moves the middle to z = 3, and radius 1 puts the hit at 2.
  const std::vector<ColliderCase> cases{
      {"ahead", {0, 0, 5}, {1, 1, 1}, {0, 0, 0}, 0.5f, kForward, 4.5f},
      {"largest axis", {0, 0, 5}, {1, 4, 1}, {0, 0, 0}, 0.5f, kForward, 3.0f},
      {"centre is scaled", {0, 0, 5}, {2, 2, 2}, {0, 0, -1}, 0.5f, kForward, 2.0f},
      {"grazes past", {1.01f, 0, 5}, {1, 1, 1}, {0, 0, 0}, 1.0f, kForward, std::nullopt},
      {"behind", {0, 0, -5}, {1, 1, 1}, {0, 0, 0}, 0.5f, kForward, std::nullopt},
      {"ray starts inside", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 2.0f, kForward, 2.0f},
  };
  for (const auto& c : cases) {
    auto& object = scene.CreateObject(c.name);
    object.transform().localPosition = c.position;
    object.transform().localScale = c.scale;
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.radius = c.extent;
    sphere.center = c.center;
    const auto hit = sphere.Intersect(c.ray);
    ASSERT_EQ(hit.has_value(), c.expected.has_value()) << c.name;
    if (hit) {
      EXPECT_NEAR(*hit, *c.expected, 1e-4f) << c.name;
    }
    object.SetActive(false);
  }
}

TEST_F(ColliderTest, ShapesIgnoreRotationButFollowTheParents) {
  auto& parent = scene.CreateObject("parent");
  parent.transform().localPosition = {0, 0, 10};
  parent.transform().localScale = glm::vec3(2.0f);
  // Were this turn applied to the box, its edge would face the ray at about 10 - 1.41 = 8.59
  // instead of 9.
  parent.transform().localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  auto& child = parent.CreateChild("child");
  auto& box = child.AddComponent<BoxCollider>();
  // World scale 2, rotation not applied: an axis-aligned box of side 2 about z = 10.
  EXPECT_NEAR(*box.Intersect(kForward), 9.0f, 1e-4f);
}

// --- Raycast over the world ---------------------------------------------------------------------

struct RaycastTest : ColliderTest {
  // Adds a root object with a default box, whose side is 1: at z = 4 its near face is at 3.5.
  BoxCollider& Box(const std::string& name, glm::vec3 position) {
    auto& object = scene.CreateObject(name);
    object.transform().localPosition = position;
    return object.AddComponent<BoxCollider>();
  }
};

TEST_F(RaycastTest, FindsTheNearestColliderWhateverTheCreationOrder) {
  Box("far", {0, 0, 9});
  auto& near = Box("near", {0, 0, 4});
  Box("aside", {5, 0, 2});
  const auto hit = engine::Raycast(world, kForward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &near);
  EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 3.5f, 1e-4f);
}

// The colliders to skip stand in front of the live one, so failing to skip one would return the
// wrong collider.
TEST_F(RaycastTest, SkipsInactiveDisabledAndDestroyedColliders) {
  Box("inactive", {0, 0, 2}).gameObject().SetActive(false);
  Box("disabled", {0, 0, 3}).SetEnabled(false);
  auto& parentOff = scene.CreateObject("parent off");
  parentOff.CreateChild("child").AddComponent<BoxCollider>().transform().localPosition = {0, 0, 4};
  parentOff.SetActive(false);
  auto& doomed = Box("destroyed", {0, 0, 5});
  // No frame is stepped after this, so the raycast has to skip the box while its destruction is
  // still pending.
  world.Destroy(doomed.gameObject());
  auto& live = Box("live", {0, 0, 8});
  const auto hit = engine::Raycast(world, kForward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &live);
}

TEST_F(RaycastTest, HonoursTheDistanceLimitAndMisses) {
  Box("box", {0, 0, 10});
  // The near face is at 10 - 0.5 = 9.5: a limit of 9 falls short, and a limit equal to the
  // distance still hits.
  EXPECT_FALSE(engine::Raycast(world, kForward, 9.0f));
  EXPECT_TRUE(engine::Raycast(world, kForward, 9.5f));
  EXPECT_FALSE(engine::Raycast(world, Ray{{0, 0, 0}, {0, 1, 0}}));
}

// --- Camera picking: a touch on what the camera shows hits it -------------------------------------

TEST_F(RaycastTest, ATouchWhereTheCameraShowsAnObjectHitsIt) {
  auto& cameraObject = scene.CreateObject("camera");
  cameraObject.transform().localPosition = {0, 10, -8};
  // A positive turn about x tips the view down, so its axis meets y = 0 near z = 0.4, amid the
  // boxes.
  cameraObject.transform().localRotation = glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 45.0f;
  const glm::vec2 viewport{720, 1280};
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 5; ++i) {
    auto& box = Box("pin" + std::to_string(i), {-3.0f + 1.5f * i, 0.0f, -1.0f + 0.7f * i});
    box.size = glm::vec3(0.8f);
    boxes.push_back(&box);
  }
  for (BoxCollider* box : boxes) {
    const glm::vec3 screen = camera.WorldToScreenPoint(box->transform().position(), viewport);
    ASSERT_GT(screen.z, 0.0f);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y}, viewport);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const auto hit = engine::Raycast(world, ray);
    ASSERT_TRUE(hit) << box->gameObject().name();
    EXPECT_EQ(hit->collider, box) << box->gameObject().name();
  }
}

TEST(CameraTest, ScreenPointsAndRaysAgreeLeftHandedWithYUp) {
  engine::World world;
  auto& object = world.CreateScene("s").CreateObject("camera");
  auto& camera = object.AddComponent<engine::Camera>();
  const glm::vec2 viewport{720, 1280};
  // Unrotated: +z forward, +x to the right of the screen, +y up.
  const Ray centre = camera.ScreenPointToRay(viewport * 0.5f, viewport);
  EXPECT_NEAR(centre.direction.z, 1.0f, 1e-5f);
  EXPECT_GT(camera.WorldToScreenPoint({1, 0, 5}, viewport).x, 360.0f);
  EXPECT_LT(camera.WorldToScreenPoint({0, 1, 5}, viewport).y, 640.0f);
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}, viewport).z, 0.0f);
  // The vertical field of view spans the viewport's height.
  camera.fieldOfView = 90.0f;
  // Half of 90 degrees has tangent 1, so at depth 5 the view reaches 5 up and this point lies on
  // the top edge.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 5, 5}, viewport).y, 0.0f, 0.01f);
}

TEST(CameraTest, ABottomInsetShrinksThePictureIntoTheSpaceAboveItAndRaysFollow) {
  engine::World world;
  auto& object = world.CreateScene("s").CreateObject("camera");
  auto& camera = object.AddComponent<engine::Camera>();
  camera.fieldOfView = 90.0f;
  const glm::vec2 viewport{720, 1280};
  const glm::vec3 bottom{0, -5, 5};  // the lower edge of the picture
  const glm::vec3 top{0, 5, 5};
  const glm::vec3 right{5 * 720.0f / 1280.0f, 0, 5};
  // The inset is a share of the viewport height: a quarter of 1280 is 320, so the lower edge moves
  // up to 960.
  camera.bottomInset = 0.25f;
  EXPECT_NEAR(camera.WorldToScreenPoint(bottom, viewport).y, 960.0f, 0.05f);
  EXPECT_NEAR(camera.WorldToScreenPoint(top, viewport).y, 0.0f, 0.05f);
  // Across, the same scale about the centre: round things stay round.
  EXPECT_NEAR(camera.WorldToScreenPoint(right, viewport).x, 360.0f + 360.0f * 0.75f, 0.05f);
  const glm::vec2 point{500.0f, 900.0f};
  const Ray ray = camera.ScreenPointToRay(point, viewport);
  // Runs the ray to the plane z = 5, wherever its origin lies, so projecting that point has to
  // give the starting pixel again.
  const glm::vec3 hit = ray.origin + ray.direction * ((5.0f - ray.origin.z) / ray.direction.z);
  const glm::vec3 back = camera.WorldToScreenPoint(hit, viewport);
  EXPECT_NEAR(back.x, point.x, 0.05f);
  EXPECT_NEAR(back.y, point.y, 0.05f);
}

}  // namespace
