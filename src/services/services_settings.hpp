#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "persistence/settings.hpp"

namespace pinlock {

class NotificationStore;

// The "services" section of the settings:
//   "notifications": {"title": text, "bodyPrefix": term key prefix, "delaysMinutes": [minutes, ...],
//                     "debugMode": bool}
//   "review":        {"level": the level number at which the store review is asked}
//   "haptics":       {"on": bool, haptics before the settings say otherwise}
struct ServicesSettings {
  static constexpr const char* NOTIFICATIONS_FILE = "notifications.json";

  std::string notificationTitle;
  std::string notificationBodyPrefix;
  std::vector<std::int32_t> notificationDelaysMinutes;
  bool notificationDebugMode = false;
  std::int32_t reviewLevel = 0;
  bool hapticsOn = true;

  // Throws DataFileError naming the file and the field.
  [[nodiscard]] static ServicesSettings From(const SettingsFile& settings);
  [[nodiscard]] static ServicesSettings Current();

  // The notifications stand-in over notifications.json in the data folder (created when missing).
  [[nodiscard]] static std::shared_ptr<NotificationStore> NotificationsInDataFolder();
};

}  // namespace pinlock
