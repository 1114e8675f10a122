/*
 * Loads the shipped settings and checks their values against the language files, then gives broken
 * JSON texts to the same reader and expects each error to name the exact field.
 */
#include "services/services_settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/localization.hpp"

using namespace pinlock;

TEST(ServicesSettings, TheShippedSettingsScheduleRemindersWhoseBodiesExist) {
  const std::filesystem::path data(PINLOCK_SOURCE_DATA_DIR);
  const ServicesSettings s = ServicesSettings::From(SettingsFile(data / "settings.json"));
  EXPECT_EQ(s.notificationTitle, "pinlock");
  // In minutes: 1440 is one day, 4320 three days and 10080 seven days.
  EXPECT_EQ(s.notificationDelaysMinutes, (std::vector<std::int32_t>{1440, 4320, 10080}));
  EXPECT_FALSE(s.notificationDebugMode);
  EXPECT_EQ(s.reviewLevel, 10);
  EXPECT_TRUE(s.hapticsOn);
  const Localization l = Localization::LoadFolder(data / "lang");
  int bodies = 0;
  // The prefix and the terms live in separate files, so renaming one alone would leave the
  // reminders without a body.
  for (const auto& key : l.GetTermsList()) bodies += key.starts_with(s.notificationBodyPrefix) ? 1 : 0;
  EXPECT_GE(bodies, 3);
}

TEST(ServicesSettings, BadValuesNameTheField) {
  const std::string ok = R"("title":"t","bodyPrefix":"n.","delaysMinutes":[60],"debugMode":false)";
  // Ends by closing "haptics" and "services"; each case that uses it adds the last brace for the
  // top-level object.
  const std::string rest = R"(,"review":{"level":10},"haptics":{"on":true}})";
  // A bad element is named with its index, as in delaysMinutes[0], while a number in place of the
  // list names the list itself.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({})", "services"},
      {R"({"services":{"notifications":{"title":"t","bodyPrefix":"","delaysMinutes":[],"debugMode":false})" + rest +
           "}",
       "services.notifications.bodyPrefix"},
      {R"({"services":{"notifications":{"title":"t","bodyPrefix":"n.","delaysMinutes":[0],"debugMode":false})" + rest +
           "}",
       "services.notifications.delaysMinutes[0]"},
      {R"({"services":{"notifications":{"title":"t","bodyPrefix":"n.","delaysMinutes":60,"debugMode":false})" + rest +
           "}",
       "services.notifications.delaysMinutes"},
      {R"({"services":{"notifications":{)" + ok + R"(},"review":{"level":0},"haptics":{"on":true}}})",
       "services.review.level"},
      {R"({"services":{"notifications":{)" + ok + R"(},"review":{"level":10}}})", "services.haptics.on"},
  };
  // The text is passed in directly, so "s.json" is only a name and no file is needed.
  for (const auto& [text, field] : cases) {
    try {
      (void)ServicesSettings::From(SettingsFile("s.json", text));
      ADD_FAILURE() << text;
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.field(), field) << text << ": " << e.what();
    }
  }
}
