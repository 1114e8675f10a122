/*
 * Checks how the analytics settings are read from JSON and then handed to the analytics facade.
 * Most cases build a SettingsFile, from the shipped file or from literal text, and pass it to
 * From, which either returns the switches or throws an error carrying the path of the bad field.
 * The last one applies settings to a facade in a live world and steps a frame to see the log file
 * appear.
 */
#include "analytics/analytics_settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/nb_analytics.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/data_folder.hpp"
#include "support/temp_dir.hpp"

using namespace pinlock;

TEST(AnalyticsSettings, TheShippedSettingsNameTheAdNetworkAndTurnTheSdkOn) {
  const AnalyticsSettings s =
      AnalyticsSettings::From(SettingsFile(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "settings.json"));
  EXPECT_EQ(s.adNetwork, "localads");
  EXPECT_TRUE(s.enableAnalyticsSdk);
#ifndef NDEBUG
  EXPECT_TRUE(s.enabledDebug);  // both on in development builds
#endif
}

TEST(AnalyticsSettings, SwitchesAreReadWhenGiven) {
  const AnalyticsSettings s = AnalyticsSettings::From(
      SettingsFile("s.json", R"({"analytics":{"adNetwork":"net2","enableAnalyticsSdk":false,"enabledDebug":false}})"));
  EXPECT_EQ(s.adNetwork, "net2");
  EXPECT_FALSE(s.enableAnalyticsSdk);
  EXPECT_FALSE(s.enabledDebug);
}

TEST(AnalyticsSettings, BadValuesNameTheField) {
  // Each pair is a document and the field its error must name. The last document also lacks
  // enableAnalyticsSdk, yet the error is about the wrongly typed enabledDebug.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({})", "analytics"},
      {R"({"analytics":{}})", "analytics.adNetwork"},
      {R"({"analytics":{"adNetwork":"Ad Net"}})", "analytics.adNetwork"},
      {R"({"analytics":{"adNetwork":"a","enabledDebug":"yes"}})", "analytics.enabledDebug"},
  };
  for (const auto& [text, field] : cases) {
    try {
      (void)AnalyticsSettings::From(SettingsFile("s.json", text));
      // Reached when From accepts the document; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << text;
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.field(), field) << text << ": " << e.what();
    }
  }
}

TEST(AnalyticsSettings, ApplyPointsTheFacadeAtTheDataFolder) {
  testing_support::TempDir dir;
  // The folder is process-wide state: it must be set before Apply derives the file path from it,
  // and reset for later tests.
  DataFolder::Set(dir.path());
  engine::World world;
  auto& facade = world.CreateScene("Game").CreateObject("Analytics").AddComponent<NbAnalytics>();
  AnalyticsSettings{true, false, "localads"}.Apply(facade);
  ASSERT_NE(facade.sdk, nullptr);
  EXPECT_EQ(facade.sdk->file(), dir.path() / "analytics.jsonl");
  EXPECT_EQ(facade.adNetworkName, "localads");
  EXPECT_FALSE(facade.enabledDebug);
  world.Step(0.016f);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "analytics.jsonl"));  // the SDK's initialisation
  DataFolder::Reset();
}
