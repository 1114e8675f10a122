/*
 * Checks how reminders are chosen, scheduled and kept in a JSON file. Each simulated start in the
 * first fixture builds a new world and a new store over the same temporary file, so ids, consent
 * and pending entries pass from one start to the next through that file alone. A fixed clock makes
 * the due times exact, and the bodies come from the shared Localization, which both fixtures fill
 * before a test and empty after it. Later tests drive the store directly, then run the component
 * beside a daily recorder over a save.
 */
#include "services/local_notification_random_pick.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/daily_record_store.hpp"
#include "core/daily_recorder.hpp"
#include "engine/game_object.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/user_db.hpp"
#include "services/localization.hpp"
#include "services/notification_store.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"
#include "support/store_scene.hpp"
#include "support/temp_dir.hpp"

using namespace pinlock;
using testing_support::StepFrames;

namespace {

// 2026-03-01 08:00:00 UTC
const auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1772352000));

class NotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three terms carry the default prefix and "level" does not, so a pick that ignored the prefix
    // could return "L", which fails the "Come back " check.
    Localization::Shared().Replace(Localization(
        {{"eng", "English", false}},
        {{"eng",
          {{"notif.a", "Come back A"}, {"notif.b", "Come back B"}, {"notif.c", "Come back C"}, {"level", "L"}}}}));
  }
  // The shared table outlives the test, so an empty one is put back to keep these terms out of
  // later tests.
  void TearDown() override { Localization::Shared().Replace(Localization()); }

  // Every call opens a separate store on the same file. Reading through a new one therefore shows
  // what has reached the disk, not what another store still holds in memory.
  std::shared_ptr<NotificationStore> Store() const {
    return std::make_shared<NotificationStore>(dir.path() / "notifications.json", [] { return kNow; });
  }

  // One start of the game: a new scene with the service, run for a frame.
  std::vector<NotificationStore::Pending> Start(std::vector<std::int32_t> delays, bool debugMode,
                                                std::string prefix = "notif.",
                                                std::shared_ptr<engine::Random> random = nullptr) {
    // World and store both end with this call. The store writes what is left when it goes, so the
    // next Start finds a complete file.
    engine::World world;
    auto store = Store();
    auto& pick = world.CreateScene("Game")
                     .CreateObject("Notifications")
                     .AddComponent<LocalNotificationRandomPick>(store, std::move(random));
    // The component already exists here, but it schedules only during the step below, so these
    // fields must be set before that step.
    pick.m_title = "pinlock";
    pick.m_dicoPrefix = std::move(prefix);
    pick.m_delayMin = std::move(delays);
    pick.m_debugMode = debugMode;
    StepFrames(world, 1);
    // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(store->initialized());
    return store->PendingNotifications();
  }

  testing_support::TempDir dir;
};

// Keeps the store's order, so comparing the result checks the sequence as well as the values.
std::vector<std::int32_t> Delays(const std::vector<NotificationStore::Pending>& pending) {
  std::vector<std::int32_t> out;
  for (const auto& p : pending) out.push_back(p.delayMinutes);
  return out;
}

}  // namespace

TEST_F(NotificationTest, SchedulesOneNotificationPerDelayWithOneRandomBody) {
  const auto pending = Start({60, 1440}, false);
  // ASSERT, since the lines below index pending[0] and pending[1].
  ASSERT_EQ(Delays(pending), (std::vector<std::int32_t>{60, 1440}));
  for (const auto& p : pending) {
    EXPECT_EQ(p.notification.title, "pinlock");
    // One body is picked for the whole set, not one for each delay.
    EXPECT_EQ(p.notification.body, pending[0].notification.body);
    EXPECT_EQ(p.notification.smallIcon, "ic_stat_notif_icon_small");
    EXPECT_EQ(p.notification.largeIcon, "");
    EXPECT_FALSE(p.repeats);
  }
  EXPECT_TRUE(pending[0].notification.body.starts_with("Come back "));
  // 08:00 plus 60 minutes is 09:00 the same day; 1440 minutes are 24 hours, so the second falls at
  // 08:00 the next day.
  EXPECT_EQ(pending[0].due, "2026-03-01T09:00:00Z");
  EXPECT_EQ(pending[1].due, "2026-03-02T08:00:00Z");
  EXPECT_TRUE(Store()->IsConsentGranted());  // granted on the first start, without asking
}

TEST_F(NotificationTest, DebugModeBringsOnlyTheFirstNotificationToOneMinute) {
  // The first delay drops from 60 to 1 while 1440 stays as configured.
  EXPECT_EQ(Delays(Start({60, 1440}, true)), (std::vector<std::int32_t>{1, 1440}));
}

TEST_F(NotificationTest, ASecondStartLeavesOneSetTheOneFromTheSecondStart) {
  const auto first = Start({60, 1440}, false);
  const auto second = Start({30, 90, 600}, false);
  EXPECT_EQ(Delays(second), (std::vector<std::int32_t>{30, 90, 600}));
  // Ids go on rising across starts because the file keeps the next one; cancelling the first set
  // does not free its ids for reuse.
  EXPECT_GT(second.front().id, first.back().id);
}

TEST_F(NotificationTest, EveryBodyTermGetsPickedOverManyStarts) {
  std::set<std::string> bodies;
  // With three equally likely terms, the chance that 40 starts miss one of them is about 3 *
  // (2/3)^40, under one in a million.
  for (int i = 0; i < 40; ++i) bodies.insert(Start({60}, false).front().notification.body);
  EXPECT_EQ(bodies.size(), 3u);
}

TEST_F(NotificationTest, TheBodyVariesFromOneProcessToTheNext) {
  // Every process starts the shared generator from the same seed; the body must not follow it.
  std::set<std::string> bodies;
  for (int i = 0; i < 20; ++i) {
    // Reseeding before each start would give the same body twenty times if the pick drew from the
    // shared generator. Two different bodies are enough to show that it does not.
    engine::Random::Shared().InitState(0);
    bodies.insert(Start({60}, false).front().notification.body);
  }
  EXPECT_GT(bodies.size(), 1u);
}

TEST_F(NotificationTest, AnInjectedGeneratorMakesThePickRepeatable) {
  // Each call builds a new generator from the seed, so equal seeds begin in the same state
  // whatever ran before.
  const auto pick = [this](std::int32_t seed) {
    return Start({60}, false, "notif.", std::make_shared<engine::Random>(seed)).front().notification.body;
  };
  (void)Start({60}, false);  // the first start grants the consent, which schedules twice
  std::set<std::string> bodies;
  for (std::int32_t seed = 1; seed <= 12; ++seed) {
    EXPECT_EQ(pick(seed), pick(seed)) << "seed " << seed;
    bodies.insert(pick(seed));
  }
  EXPECT_GT(bodies.size(), 1u) << "another seed, another pick";
}

TEST_F(NotificationTest, TheBodyIsInTheCurrentLanguage) {
  // Only one term has the prefix here, which leaves the pick no choice and lets the test expect an
  // exact body.
  Localization::Shared().Replace(
      Localization({{"eng", "English", false}, {"fra", "Français", false}},
                   {{"eng", {{"notif.a", "Come back"}}}, {"fra", {{"notif.a", "Revenez"}}}}));
  // Comes after Replace, because the fixture's own table has no French to choose.
  ASSERT_TRUE(Localization::Shared().SetCurrentLanguage("fra"));
  EXPECT_EQ(Start({60}, false).front().notification.body, "Revenez");
}

TEST_F(NotificationTest, NothingIsScheduledWithoutDelaysOrWithoutMatchingTerms) {
  // Leaves two entries in the file, so the empty result that follows proves they were cancelled
  // and not merely that nothing was added.
  Start({60, 1440}, false);
  EXPECT_TRUE(Start({}, false).empty());  // pending ones are still cancelled
  Start({60}, false);
  EXPECT_TRUE(Start({60}, false, "reminder.").empty());
}

TEST_F(NotificationTest, GetLocalTermsShufflesExactlyThePrefixedKeys) {
  engine::World world;
  auto& pick = world.CreateScene("Game").CreateObject("N").AddComponent<LocalNotificationRandomPick>(Store());
  pick.m_dicoPrefix = "notif.";
  auto terms = pick.GetLocalTerms();
  // The shuffled order is unpredictable. Sorting first makes the comparison catch a missing,
  // repeated or foreign key regardless of order.
  std::sort(terms.begin(), terms.end());
  EXPECT_EQ(terms, (std::vector<std::string>{"notif.a", "notif.b", "notif.c"}));
}

TEST_F(NotificationTest, ADamagedFileCountsAsEmptyAndIsReplaced) {
  std::ofstream(dir.path() / "notifications.json") << "{ not json";
  // Must be alive before Start, since it records only what is logged during its lifetime.
  testing_support::LogCapture log;
  const auto pending = Start({60}, false);
  EXPECT_EQ(pending.size(), 1u);
  EXPECT_TRUE(log.Contains(engine::Severity::Warning, "is damaged"));
}

// A start-up reschedule is several calls: they make one write, at the next step, while a world runs.
TEST_F(NotificationTest, TheStoreWritesOneStepsChangesTogetherAndWhatIsLeftWhenItGoes) {
  const auto file = dir.path() / "notifications.json";
  // Reads the raw text without a store, so the check sees exactly what is on the disk.
  const auto fileText = [&] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const LocalNotification reminder{"pinlock", "Come back", "icon_0", ""};
  {
    // Declared before the store, so at the end of the block the store goes first, while the world
    // still exists.
    engine::World world;
    auto store = Store();
    store->GrantConsent();
    store->ScheduleOneTime(reminder, std::chrono::minutes(60));
    store->ScheduleOneTime(reminder, std::chrono::minutes(120));
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing written within the step";
    EXPECT_EQ(store->PendingNotifications().size(), 2u) << "the store's own reads see its changes";
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Store()->PendingNotifications().size(), 2u) << "written at the next step";
    // A marker put in place of the store's own output: had the next step written again, this text
    // would be gone.
    std::ofstream(file) << R"({"consent": true, "nextId": 9, "pending": []})";
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(fileText(), R"({"consent": true, "nextId": 9, "pending": []})") << "written once";
    // No step follows, so only the store's end can write this entry. It writes its own three
    // entries over the marker's empty list, which is why three are found and not one.
    store->ScheduleOneTime(reminder, std::chrono::minutes(30));
  }
  const auto left = Store()->PendingNotifications();
  ASSERT_EQ(left.size(), 3u) << "the last change, written when the store went";
  EXPECT_EQ(left.back().delayMinutes, 30);

  auto store = Store();
  // The block's world is gone, so there is no next step to wait for; a second store sees the
  // change while this one is still alive.
  store->CancelAllPending();
  EXPECT_TRUE(Store()->PendingNotifications().empty()) << "without a world, written at once";
}

TEST(NotificationStore, FormatsDueTimesInUtc) {
  EXPECT_EQ(NotificationStore::FormatUtc(std::chrono::system_clock::time_point(std::chrono::seconds(0))),
            "1970-01-01T00:00:00Z");
  // 08:00 plus one minute, with single digits padded to two.
  EXPECT_EQ(NotificationStore::FormatUtc(kNow + std::chrono::minutes(1)), "2026-03-01T08:01:00Z");
}

namespace {

// The reminders over a save with the daily record, as the game scene has them.
class DailyReminderTest : public testing_support::StoreSceneTest {
 protected:
  void SetUp() override {
    ::setenv("PINLOCK_TODAY", "2027-01-02", 1);
    // With a single "notif." term, every ordinary body must be "Come back A". The daily term lies
    // outside that prefix, so it can appear only through m_dailyTerm.
    Localization::Shared().Replace(Localization(
        {{"eng", "English", false}}, {{"eng", {{"notif.a", "Come back A"}, {"reminder.daily", "Daily waits"}}}}));
  }
  void TearDown() override {
    // The base goes first, while the terms and the date are still in place.
    StoreSceneTest::TearDown();
    Localization::Shared().Replace(Localization());
    ::unsetenv("PINLOCK_TODAY");
  }
  void AddStores(engine::GameObject& stores) override {
    stores.AddComponent<DailyRecorder>();
    auto& pick = stores.AddComponent<LocalNotificationRandomPick>(notifications);
    pick.m_title = "pinlock";
    pick.m_dicoPrefix = "notif.";
    pick.m_delayMin = {60, 1440};
    pick.m_dailyTerm = "reminder.daily";
  }
  // Asks the fixture's own store, so changes show here before they are written to the file.
  std::vector<std::string> Bodies() const {
    std::vector<std::string> bodies;
    for (const auto& p : notifications->PendingNotifications()) bodies.push_back(p.notification.body);
    return bodies;
  }

  std::shared_ptr<NotificationStore> notifications =
      std::make_shared<NotificationStore>(player.dataFolder() / "notifications.json", [] { return kNow; });
};

}  // namespace

TEST_F(DailyReminderTest, TheNextReminderSaysTodaysDailyWaitsUntilItIsPlayed) {
  Restart();
  Step();
  // Only the first entry speaks of the daily; the later one keeps the ordinary pick.
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"Daily waits", "Come back A"}));

  // Played in this run: the set is made again without it.
  DailyRecord played;
  ASSERT_EQ(played.Record(ParseDailyDate("2027-01-02").value(), 0), DailyEntry::recorded);
  // The stored record is what the start after the next Restart has to find. Published is what
  // reaches the component already running, and the check after it passes without another step.
  StoreDailyRecord(UserDB::Instance()->db(), played);
  DailyRecorder::Published(played);
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"Come back A", "Come back A"}));

  Restart();
  Step();
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"Come back A", "Come back A"})) << "played today, also after a start";
  ::setenv("PINLOCK_TODAY", "2027-01-03", 1);
  // The save still holds the record for 2027-01-02, which does not count for the 3rd, so the daily
  // reminder returns.
  Restart();
  Step();
  EXPECT_EQ(Bodies().front(), "Daily waits") << "a new day, a new daily";
}
