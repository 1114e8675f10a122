#include "services/loading_controller.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "services/loading_scenes.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"

namespace pinlock {
namespace {

// Writes down the frame it woke in and whether it has gone.
class Probe final : public engine::Component {
 public:
  explicit Probe(std::vector<std::int64_t>& awake, int& destroyed) : awake_(&awake), destroyed_(&destroyed) {}

 protected:
  void Awake() override { awake_->push_back(engine::World::Current().time().frameCount); }
  void OnDestroy() override { ++*destroyed_; }

 private:
  std::vector<std::int64_t>* awake_;
  int* destroyed_;
};

// A startup scene with the loading bar and a game scene of three build steps.
class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& loading = world_.CreateScene("Scene Loading").CreateObject("Scene Loading").AddComponent<SceneLoading>();
    SceneBuild startup{"Startup",
                       {[this](SceneBuilder& b) {
                         auto& bar = b.Root("Bar").AddComponent<engine::Image>();
                         bar.fillAmount = 0.0f;
                         bar_ = &bar;
                         b.Root("Probe").AddComponent<Probe>(startupAwake_, startupDestroyed_);
                         // The controller gets the same bar that the fixture keeps in bar_, so a
                         // test can watch its fill from outside.
                         b.Root("Loading").AddComponent<LoadingController>().m_loader = &bar;
                       }},
                       {}};
    SceneBuild game{"Game", {}, {}};
    for (int i = 0; i < 3; ++i) {
      game.steps.push_back([this](SceneBuilder& b) { b.Root("Part").AddComponent<Probe>(gameAwake_, gameDestroyed_); });
    }
    // Records how many parts are awake and how many startup probes are gone at this moment, then
    // adds a fourth probe. The expected pair is {3, 0}: three built parts awake, startup scene
    // still whole.
    game.afterLoad.push_back([this](engine::Scene& scene) {
      // The parts are awake by now, and the startup scene has not been told yet.
      afterLoad_.push_back({static_cast<std::int64_t>(gameAwake_.size()), startupDestroyed_});
      scene.CreateObject("Live part").AddComponent<Probe>(gameAwake_, gameDestroyed_);
    });
    // The position in this list is the build index: 0 is the startup scene and 1 the game scene,
    // as the later loads use it.
    loading.m_builds = {startup, game};
    (void)SceneLoading::LoadScene(0);
  }

  void Step() { world_.Step(testing_support::kFrame); }
  [[nodiscard]] std::int64_t Frame() const { return world_.time().frameCount; }

  engine::World world_;
  engine::Image* bar_ = nullptr;
  std::vector<std::int64_t> startupAwake_, gameAwake_;
  int startupDestroyed_ = 0, gameDestroyed_ = 0;
  std::vector<std::pair<std::int64_t, int>> afterLoad_;
};

TEST_F(LoadingTest, WaitsAQuarterSecondThenFillsTheBarAndSwapsTheScenes) {
  std::vector<float> fills;
  std::int64_t loadStarted = -1, gameIn = -1;
  for (int f = 0; f < 40; ++f) {
    Step();
    if (loadStarted < 0 && world_.FindScene("Game") != nullptr) loadStarted = Frame();
    if (gameIn < 0 && !gameAwake_.empty()) gameIn = Frame();
    if (world_.FindScene("Startup") != nullptr) fills.push_back(bar_->fillAmount);
  }
  // The controller becomes active with its scene, before frame 1; 0.25 s later is frame 15 on the 60 Hz clock.
  EXPECT_EQ(loadStarted, 15);
  ASSERT_EQ(fills.size(), 16u) << "the startup scene goes at the end of frame 17";
  for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(fills[i], 0.0f) << "frame " << i + 1 << ": nothing loads yet";
  // Two of the three steps run in frame 15 and the bar is drawn half full; the last one runs in frame 16,
  // the scene comes in, and the startup scene is drawn once more over it with the bar full.
  EXPECT_EQ(fills[14], 0.5f) << "frame 15: the bar shows the steps built so far";
  EXPECT_EQ(fills[15], 1.0f) << "frame 16: the bar shows the whole load before the game scene is seen";
  EXPECT_EQ(gameIn, 16);
  EXPECT_EQ(gameAwake_, (std::vector<std::int64_t>{16, 16, 16, 16})) << "the game scene comes on all at once";
  EXPECT_EQ(afterLoad_, (std::vector<std::pair<std::int64_t, int>>{{3, 0}}));
  EXPECT_EQ(world_.FindScene("Startup"), nullptr);
  EXPECT_EQ(startupDestroyed_, 1);
  EXPECT_NE(world_.FindScene("Game"), nullptr);
  EXPECT_EQ(gameDestroyed_, 0);
}

TEST_F(LoadingTest, TheStartupSceneGoesOnceAndLaterLoadsLeaveTheGameScene) {
  // Thirty frames go well past the swap in frame 16, so the test begins with only the loading and
  // game scenes.
  for (int f = 0; f < 30; ++f) Step();
  ASSERT_EQ(startupDestroyed_, 1);
  engine::Scene* game = world_.FindScene("Game");
  auto second = SceneLoading::LoadSceneAsync(1, LoadSceneMode::Additive);
  for (int f = 0; f < 10; ++f) Step();
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(startupDestroyed_, 1);
  EXPECT_EQ(gameDestroyed_, 0);
  EXPECT_EQ(world_.Scenes().size(), 3u) << "scene loading, and the game scene twice";
  EXPECT_EQ(game->name(), "Game");
}

TEST_F(LoadingTest, ASingleModeLoadReplacesEveryOtherScene) {
  for (int f = 0; f < 30; ++f) Step();
  auto replaced = SceneLoading::LoadSceneAsync(1, LoadSceneMode::Single);
  for (int f = 0; f < 10; ++f) Step();
  EXPECT_TRUE(replaced->isDone());
  // Three built parts and the live part of the first game scene. The new scene has four of its
  // own, and a count above 4 would mean that some of those went too.
  EXPECT_EQ(gameDestroyed_, 4) << "the first game scene's parts";
  // The scene that holds SceneLoading outlives a single-mode load and remains beside the new game
  // scene.
  EXPECT_EQ(world_.Scenes().size(), 2u);
}

// A scene half built would play wrong: a step that throws, while building or after the roots came on,
// fails the run with its reason, and nothing of the game scene stays.
TEST(SceneLoading, AStepThatThrowsFailsTheRunWithItsReasonAndLeavesNoHalfScene) {
  for (const bool afterLoad : {false, true}) {
    SCOPED_TRACE(afterLoad ? "after-load step" : "build step");
    engine::World world;
    std::vector<std::int64_t> awake;
    int destroyed = 0;
    int later = 0;
    auto& loading = world.CreateScene("Scene Loading").CreateObject("Scene Loading").AddComponent<SceneLoading>();
    SceneBuild game{"Game", {}, {}};
    game.steps.push_back([&](SceneBuilder& b) { b.Root("Part").AddComponent<Probe>(awake, destroyed); });
    const auto fail = [] { throw std::runtime_error("thread constructor failed"); };
    if (afterLoad) {
      game.afterLoad.push_back([&](engine::Scene&) { fail(); });
    } else {
      game.steps.push_back([&](SceneBuilder&) { fail(); });
    }
    game.steps.push_back([&](SceneBuilder&) { ++later; });
    loading.m_builds = {game};
    bool told = false;
    engine::Subscription loaded = SceneLoading::sceneLoaded().Subscribe([&](const SceneLoaded&) { told = true; });
    testing_support::LogCapture log;
    const auto operation = SceneLoading::LoadSceneAsync(0, LoadSceneMode::Additive);
    world.Step(testing_support::kFrame);
    world.Step(testing_support::kFrame);

    const std::string reason = "the scene \"Game\" could not be built: thread constructor failed";
    ASSERT_TRUE(world.failed());
    EXPECT_EQ(*world.failure(), reason);
    EXPECT_TRUE(log.Contains(engine::Severity::Error, reason));
    EXPECT_EQ(later, afterLoad ? 1 : 0) << "no step runs after the one that threw";
    EXPECT_FALSE(told);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(world.FindScene("Game"), nullptr);
    EXPECT_EQ(destroyed, afterLoad ? 1 : 0);
    if (!afterLoad) EXPECT_TRUE(awake.empty()) << "the parts built before it never came on";
  }
}

TEST(SceneLoading, AnUnknownBuildIndexIsAnError) {
  engine::World world;
  world.CreateScene("Scene Loading").CreateObject("Scene Loading").AddComponent<SceneLoading>();
  // No builds are registered here, so 3 lies past the end of an empty list; -1 covers the lower
  // bound.
  EXPECT_THROW((void)SceneLoading::LoadSceneAsync(3, LoadSceneMode::Additive), std::out_of_range);
  EXPECT_THROW((void)SceneLoading::LoadScene(-1), std::out_of_range);
}

}  // namespace
}  // namespace pinlock
