#include "services/services_settings.hpp"

#include <limits>

#include "persistence/data_folder.hpp"
#include "services/notification_store.hpp"

namespace pinlock {
namespace {

// A reminder more than a month away would never be seen before the next start reschedules it.
constexpr DataLimit kMaxDelayMinutes{60 * 24 * 31, "kMaxDelayMinutes"};
// Every start reschedules each reminder; a player is not reminded more often than this in a month.
constexpr DataLimit kMaxReminders{16, "kMaxReminders"};

}  // namespace

ServicesSettings ServicesSettings::From(const SettingsFile& settings) {
  ServicesSettings s;
  (void)settings.Section("services");
  s.notificationTitle = settings.String("services.notifications.title");
  s.notificationBodyPrefix = settings.String("services.notifications.bodyPrefix");
  if (s.notificationBodyPrefix.empty()) {
    settings.Fail("services.notifications.bodyPrefix", "must not be empty (it would pick any term)");
  }
  const DataField delays = settings.Field("services.notifications.delaysMinutes");
  for (const DataField& delay : delays.Items(kMaxReminders, true)) {
    s.notificationDelaysMinutes.push_back(static_cast<std::int32_t>(delay.Int(1, kMaxDelayMinutes)));
  }
  s.notificationDebugMode = settings.Bool("services.notifications.debugMode");
  s.reviewLevel = static_cast<std::int32_t>(
      settings.Field("services.review.level").Int(1, std::numeric_limits<std::int32_t>::max()));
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
