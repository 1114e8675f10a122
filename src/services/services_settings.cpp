/*
 * Reads and checks the services section of the settings and opens the notification store in the
 * data folder. From copies values into a plain struct one field at a time, reporting a value out
 * of range through the settings file's Fail with the field's full path. Current applies it to the
 * settings in use.
 */
#include "services/services_settings.hpp"

#include <limits>

#include "persistence/data_folder.hpp"
#include "services/notification_store.hpp"

namespace pinlock {
namespace {

// A reminder more than a month away would never be seen before the next start reschedules it.
constexpr std::int64_t kMaxDelayMinutes = 60 * 24 * 31;
// Every start reschedules each reminder; a player is not reminded more often than this in a month.
constexpr std::size_t kMaxReminders = 16;

}  // namespace

ServicesSettings ServicesSettings::From(const SettingsFile& settings) {
  ServicesSettings s;
  (void)settings.Section("services");
  s.notificationTitle = settings.String("services.notifications.title");
  s.notificationBodyPrefix = settings.String("services.notifications.bodyPrefix");
  // Every key starts with an empty prefix, so it would select all terms.
  if (s.notificationBodyPrefix.empty()) {
    settings.Fail("services.notifications.bodyPrefix", "must not be empty (it would pick any term)");
  }
  // The type is checked before the size and elements are used. An empty array passes and means no
  // reminders.
  const nlohmann::json& delays = settings.Value("services.notifications.delaysMinutes");
  if (!delays.is_array()) settings.Fail("services.notifications.delaysMinutes", "must be an array of minutes");
  if (delays.size() > kMaxReminders) {
    settings.Fail("services.notifications.delaysMinutes", "has " + std::to_string(delays.size()) +
                                                              " reminders; at most " + std::to_string(kMaxReminders) +
                                                              " (kMaxReminders)");
  }
  for (std::size_t i = 0; i < delays.size(); ++i) {
    // The integer test comes first because get would throw the JSON library's exception on a text.
    // The limit is 60 * 24 * 31 = 44640, so 1 and 44640 pass, while 0, 44641 and 1.5 are refused.
    if (!delays[i].is_number_integer() || delays[i].get<std::int64_t>() < 1 ||
        delays[i].get<std::int64_t>() > kMaxDelayMinutes) {
      settings.Fail(
          "services.notifications.delaysMinutes",
          "element " + std::to_string(i) + " must be whole minutes from 1 to " + std::to_string(kMaxDelayMinutes));
    }
    // The range check above guarantees that the value fits 32 bits.
    s.notificationDelaysMinutes.push_back(static_cast<std::int32_t>(delays[i].get<std::int64_t>()));
  }
  s.notificationDebugMode = settings.Bool("services.notifications.debugMode");
  // Read as 64 bits and bounded before narrowing, so a huge number is reported instead of wrapping
  // to another level.
  const std::int64_t level = settings.Int("services.review.level");
  if (level < 1 || level > std::numeric_limits<std::int32_t>::max()) {
    settings.Fail("services.review.level", "must be a level number from 1");
  }
  s.reviewLevel = static_cast<std::int32_t>(level);
  s.hapticsOn = settings.Bool("services.haptics.on");
  return s;
}

ServicesSettings ServicesSettings::Current() { return From(*SettingsFile::Current()); }

// Each call makes a separate store with its own cache, so users that must see each other's changes
// have to share one returned pointer.
std::shared_ptr<NotificationStore> ServicesSettings::NotificationsInDataFolder() {
  return std::make_shared<NotificationStore>(DataFolder::Ensure() / NOTIFICATIONS_FILE);
}

}  // namespace pinlock
