/*
 * Runs the analytics facade inside a world and records what its providers emit in one shared
 * timeline. Static calls find the current facade, which passes an event to the SDK provider first
 * and the debug provider second, according to its two switches. Events sent before the facade has
 * started wait in a bounded queue and go out after the initialisation. The tests therefore set the
 * switches first, step the world once and then send, unless the waiting itself is under test.
 */
#include "analytics/nb_analytics.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "analytics/an_vocabulary.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

using namespace pinlock;
using testing_support::StepFrames;

namespace {

// One timeline of SDK lines ("sdk ...") and analytics debug lines ("dbg ..."), in the order they happened.
class Timeline {
 public:
  // Both callbacks store into entries_ under mutex_, which are declared first and so exist before
  // either callback is registered. The log listener keeps lines with the analytics tag alone, so
  // other engine output cannot disturb the order being checked.
  explicit Timeline(AnalyticsSdk& sdk)
      : sdkSub_(sdk.Calls().Subscribe([this](const std::string& line) { Add("sdk " + line); })),
        logId_(engine::Log::AddListener([this](engine::Severity, std::string_view line) {
          if (line.find("[NbAnalitcyDBD]") != std::string_view::npos) Add("dbg " + std::string(line));
        })) {}
  // The listener captures this, so it must be removed before the object goes. The SDK subscription
  // is a member and is released by its own destructor, before the list and the mutex.
  ~Timeline() { engine::Log::RemoveListener(logId_); }
  // Returns a copy made under the lock, so a test can compare it while callbacks may still add
  // entries.
  std::vector<std::string> entries() {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  void Add(std::string e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(e));
  }
  std::mutex mutex_;
  std::vector<std::string> entries_;
  engine::Subscription sdkSub_;
  int logId_;
};

class NbAnalyticsTest : public ::testing::Test {
 protected:
  // The fields are set after the component is added but before the first world step, which is when
  // the facade builds its providers from them.
  NbAnalytics& AddFacade(bool sdkOn, bool debugOn) {
    auto& facade = scene.CreateObject("Analytics").AddComponent<NbAnalytics>();
    facade.enableAnalyticsSdk = sdkOn;
    facade.enabledDebug = debugOn;
    facade.sdk = sdk;
    facade.adNetworkName = "localads";
    return facade;
  }

  testing_support::TempDir dir;
  std::shared_ptr<AnalyticsSdk> sdk = std::make_shared<AnalyticsSdk>(dir.path() / "analytics.jsonl");
  engine::World world;
  engine::Scene& scene = world.CreateScene("Game");
  // Declared last and so destroyed first, while the SDK it listens to still exists.
  Timeline timeline{*sdk};
};

}  // namespace

TEST_F(NbAnalyticsTest, WithBothProvidersTheSdkCallComesBeforeTheDebugLine) {
  AddFacade(true, true);
  StepFrames(world, 1);
  // The debug provider has no line of its own for the initialisation, so the SDK call stands
  // alone.
  EXPECT_EQ(timeline.entries(), std::vector<std::string>{R"(sdk {"call":"initialize"})"});
  timeline.Clear();

  NbAnalytics::ResourceShink(AnCurrency::Coins(), 50, AnItemType::RandomUnlock(), "coins");
  NbAnalytics::Progress(Progression(ProgressionStatus::Start, 3));
  NbAnalytics::Ad(AdAction::Show, "gift");
  EXPECT_EQ(
      timeline.entries(),
      (std::vector<std::string>{
          R"(sdk {"call":"resource","flowType":2,"currency":"Coins","amount":50.0,"itemType":"RandomUnlock","itemId":"coins"})",
          "dbg >>->[debug]_[NbAnalitcyDBD] :> |> Resource Sink | currency: Coins, amount: 50, itemType: "
          "RandomUnlock, itemId: coins",
          R"(sdk {"call":"progression","status":1,"progression01":"level-3"})",
          "dbg >>->[debug]_[NbAnalitcyDBD] :> |> progression | status: Start, level_name: level-3",
          R"(sdk {"call":"ad","adAction":2,"adType":2,"adSdkName":"localads","adPlacement":"gift"})",
          "dbg >>->[debug]_[NbAnalitcyDBD] :> |> Reward AD | action: Show, placementId: gift",
      }));
}

TEST_F(NbAnalyticsTest, WithOnlyTheDebugProviderEachEventIsOneDebugLineAndNoSdkCall) {
  auto& facade = AddFacade(false, true);
  StepFrames(world, 1);
  ASSERT_EQ(facade.providers().size(), 1u);
  NbAnalytics::ResourceSource(AnCurrency::Animal(), 1, AnItemType::AdForGift(), "owl");
  NbAnalytics::Progress(Progression(ProgressionStatus::Fail, 7));
  EXPECT_EQ(timeline.entries(),
            (std::vector<std::string>{
                "dbg >>->[debug]_[NbAnalitcyDBD] :> |> Resource Source | currency: animal, amount: 1, itemType: "
                "AdForGift, itemId: owl",
                "dbg >>->[debug]_[NbAnalitcyDBD] :> |> progression | status: Fail, level_name: level-7",
            }));
  // The facade was given an SDK, but with its switch off not even the initialisation is written.
  EXPECT_FALSE(std::filesystem::exists(sdk->file()));
}

TEST_F(NbAnalyticsTest, WithBothSwitchesOffEventsAreDroppedSilently) {
  auto& facade = AddFacade(false, false);
  StepFrames(world, 1);
  testing_support::LogCapture log;
  NbAnalytics::Ad(AdAction::Request, "p");
  EXPECT_TRUE(facade.providers().empty());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(timeline.entries().empty());
}

TEST_F(NbAnalyticsTest, EventsSentBeforeTheFirstActivationGoOutInOrderAfterInit) {
  auto& facade = AddFacade(true, false);
  NbAnalytics::Progress(Progression(ProgressionStatus::Start, 1));
  NbAnalytics::ResourceSource(AnCurrency::Coins(), 25, AnItemType::LevelCompleted(), "level-complete");
  // Without a step the facade has not started, so both events wait and neither provider has seen
  // them.
  EXPECT_EQ(facade.pendingCount(), 2u);
  EXPECT_TRUE(timeline.entries().empty());
  StepFrames(world, 1);
  EXPECT_EQ(
      timeline.entries(),
      (std::vector<std::string>{
          R"(sdk {"call":"initialize"})",
          R"(sdk {"call":"progression","status":1,"progression01":"level-1"})",
          R"(sdk {"call":"resource","flowType":1,"currency":"Coins","amount":25.0,"itemType":"LevelCompleted","itemId":"level-complete"})",
      }));
  EXPECT_EQ(facade.pendingCount(), 0u);
}

TEST_F(NbAnalyticsTest, WaitingEventsAreBoundedAndTheOldestGoFirst) {
  auto& facade = AddFacade(true, false);
  // An inactive object keeps the facade from starting, so everything sent in the loop has to
  // queue.
  facade.gameObject().SetActive(false);
  // Levels 0 to MAX_PENDING + 4 are sent, five more than fit. Levels 0 to 4 are dropped, so after
  // the initialize entry the first event is level-5 and the total is MAX_PENDING + 1.
  for (int i = 0; i < static_cast<int>(NbAnalytics::MAX_PENDING) + 5; ++i) {
    NbAnalytics::Progress(Progression(ProgressionStatus::Start, i));
  }
  EXPECT_EQ(facade.pendingCount(), NbAnalytics::MAX_PENDING);
  facade.gameObject().SetActive(true);
  StepFrames(world, 1);
  const auto entries = timeline.entries();
  ASSERT_EQ(entries.size(), NbAnalytics::MAX_PENDING + 1);
  EXPECT_EQ(entries[1], R"(sdk {"call":"progression","status":1,"progression01":"level-5"})");
}

TEST_F(NbAnalyticsTest, ASecondFacadeDestroysItselfWithAWarningAndEventsKeepGoingToTheFirst) {
  auto& first = AddFacade(false, true);
  StepFrames(world, 1);
  testing_support::LogCapture log;
  engine::Scene& later = world.CreateScene("Later");
  auto& second = later.CreateObject("Analytics").AddComponent<NbAnalytics>();
  // The token is held weakly to see whether the component still exists, since the reference
  // "second" must not be touched once the object is destroyed.
  const std::weak_ptr<const void> secondLife = second.LifeToken();
  // The warning comes while the component is being added; the object itself goes during the
  // following step.
  EXPECT_TRUE(log.Contains(engine::Severity::Warning, "error nb analytics already have instance"));
  StepFrames(world, 1);
  EXPECT_TRUE(secondLife.expired());
  EXPECT_EQ(NbAnalytics::s_Instance(), &first);
  timeline.Clear();
  NbAnalytics::Ad(AdAction::Request, "p");
  // One entry, not two, shows that the event went to the first facade's debug provider and was not
  // repeated by the second.
  EXPECT_EQ(timeline.entries().size(), 1u);
}

TEST_F(NbAnalyticsTest, AProviderFailureStopsThatEventOnlyAndReachesTheCaller) {
  AddFacade(true, true);
  StepFrames(world, 1);
  timeline.Clear();
  // The SDK provider runs first and throws while converting the action, before it writes anything,
  // so the debug provider is never reached.
  EXPECT_THROW(NbAnalytics::Ad(static_cast<AdAction>(9), "p"), std::out_of_range);
  EXPECT_TRUE(timeline.entries().empty());  // the debug provider never saw it
  NbAnalytics::Ad(AdAction::Show, "p");
  // The next valid event reaches both providers, so the failure left no lasting state behind.
  EXPECT_EQ(timeline.entries().size(), 2u);
}

TEST(NbAnalyticsWithoutFacade, EventsAreDroppedAndTheInstanceIsClearedWithItsObject) {
  {
    engine::World world;
    auto& facade = world.CreateScene("Game").CreateObject("A").AddComponent<NbAnalytics>();
    // The instance is set as soon as the component is added, without a world step. Leaving the
    // block destroys the world and must reset it to null.
    EXPECT_EQ(NbAnalytics::s_Instance(), &facade);
  }
  EXPECT_EQ(NbAnalytics::s_Instance(), nullptr);
  // With no facade there is no queue either, so the event is dropped and does not wait for a later
  // one.
  EXPECT_NO_THROW(NbAnalytics::Progress(Progression(ProgressionStatus::Start, 1)));
}
