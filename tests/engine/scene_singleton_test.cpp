/*
 * Checks that a scene singleton registers its first instance, removes duplicates and gives up its
 * place when it is destroyed or its world ends. Registry passes its lifecycle calls to a Counts
 * object owned by the test, so the counts can still be read after the component is gone.
 * Instance() looks in the current world, and logs a warning and returns null when it finds
 * nothing.
 */
#include "engine/scene_singleton.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"

using testing_support::LogCapture;
using testing_support::StepFrames;

namespace {

struct Counts {
  int awake = 0, destroy = 0, start = 0, update = 0;
};

class Registry : public engine::SceneSingleton<Registry> {
 public:
  explicit Registry(Counts& counts) : counts_(&counts) {}
  // The static entry point forwards to the instance, as the game's services do.
  static int Updates() { return Instance() != nullptr ? Instance()->counts_->update : -1; }

 protected:
  void SingletonAwake() override { ++counts_->awake; }
  void SingletonDestroy() override { ++counts_->destroy; }
  void Start() override { ++counts_->start; }
  void Update() override { ++counts_->update; }

 private:
  Counts* counts_;
};

// A second singleton type, to show that registrations are kept per type.
class OtherSingleton : public engine::SceneSingleton<OtherSingleton> {};

struct SceneSingletonTest : testing::Test {
  Counts first, second;  // outlive the world, whose end still calls SingletonDestroy
  engine::World world;
  engine::Scene& scene = world.CreateScene("s");
};

}  // namespace

TEST_F(SceneSingletonTest, FirstCreatedRegistersAndLaterOnesDestroyThemselves) {
  auto& a = scene.CreateObject("a").AddComponent<Registry>(first);
  auto& bObject = scene.CreateObject("b");
  bObject.AddComponent<Registry>(second);
  EXPECT_EQ(Registry::Instance(), &a);
  // The duplicate is removed during this step, not inside AddComponent; the same step runs Start
  // and Update on the registered one.
  world.Step(testing_support::kFrame);

  EXPECT_EQ(Registry::Instance(), &a);
  // Only the duplicate component goes; the object that carried it stays.
  EXPECT_EQ(bObject.GetComponent<Registry>(), nullptr);
  EXPECT_EQ(first.awake, 1);
  EXPECT_EQ(first.start, 1);
  EXPECT_EQ(first.update, 1);
  // The duplicate never acts: no singleton awake, start, update or singleton destroy.
  EXPECT_EQ(second.awake, 0);
  EXPECT_EQ(second.start, 0);
  EXPECT_EQ(second.update, 0);
  EXPECT_EQ(second.destroy, 0);
  EXPECT_EQ(Registry::Updates(), 1);
}

TEST_F(SceneSingletonTest, EachTypeHasItsOwnInstance) {
  auto& r = scene.CreateObject("a").AddComponent<Registry>(first);
  auto& o = scene.CreateObject("a").AddComponent<OtherSingleton>();
  EXPECT_EQ(Registry::Instance(), &r);
  EXPECT_EQ(OtherSingleton::Instance(), &o);
}

TEST_F(SceneSingletonTest, InstanceWarnsAndReturnsNullWhenNoneExists) {
  LogCapture log;
  EXPECT_EQ(Registry::Instance(), nullptr);
  EXPECT_EQ(log.Count(engine::Severity::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::Severity::Warning, "Registry"));
}

// Uses no fixture, so no world exists when Instance() is called.
TEST(SceneSingleton, InstanceWarnsWithoutAWorld) {
  LogCapture log;
  EXPECT_EQ(Registry::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(engine::Severity::Warning, "Registry"));
}

TEST_F(SceneSingletonTest, InstanceUnderAnInactiveParentIsNotFoundUntilItWakes) {
  LogCapture log;
  auto& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  auto& r = parent.CreateChild("r").AddComponent<Registry>(first);
  // Under an inactive parent the component has not woken, and it registers only when it wakes.
  EXPECT_EQ(Registry::Instance(), nullptr);
  EXPECT_EQ(log.Count(engine::Severity::Warning), 1u);
  parent.SetActive(true);
  EXPECT_EQ(Registry::Instance(), &r);
  EXPECT_EQ(first.awake, 1);
}

TEST_F(SceneSingletonTest, DestroyedInstanceUnregistersAndANewOneCanTakeItsPlace) {
  LogCapture log;
  auto& aObject = scene.CreateObject("a");
  aObject.AddComponent<Registry>(first);
  world.Destroy(aObject);
  // The instance unregisters when the destruction takes effect in this step, which frees the place
  // for the next one.
  world.Step(testing_support::kFrame);
  EXPECT_EQ(first.destroy, 1);
  EXPECT_EQ(Registry::Instance(), nullptr);
  // The one warning comes from the failed lookup just above.
  EXPECT_EQ(log.Count(engine::Severity::Warning), 1u);

  auto& b = scene.CreateObject("b").AddComponent<Registry>(second);
  EXPECT_EQ(Registry::Instance(), &b);
  StepFrames(world, 2);
  EXPECT_EQ(second.awake, 1);
  EXPECT_EQ(second.update, 2);
}

TEST_F(SceneSingletonTest, RegistrationBelongsToItsWorld) {
  auto& r = scene.CreateObject("a").AddComponent<Registry>(first);
  {
    // While it lives, this world is the current one, so its registry is not treated as a duplicate
    // of the outer one.
    engine::World inner;
    auto& other = inner.CreateScene("s").CreateObject("b").AddComponent<Registry>(second);
    EXPECT_EQ(Registry::Instance(), &other);
    EXPECT_EQ(second.awake, 1);
  }
  // The inner world's end destroyed its singleton, and the outer world is current again with its
  // registration intact.
  EXPECT_EQ(second.destroy, 1);
  EXPECT_EQ(Registry::Instance(), &r);
}
