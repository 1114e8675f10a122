#pragma once

#include <memory>
#include <string>

#include "persistence/settings.hpp"

namespace pinlock {

class AnalyticsSdk;
class NbAnalytics;

// The "analytics" section of the settings:
//   "adNetwork"           the lowercase name of the ad network, sent with every ad event (required)
//   "enableAnalyticsSdk"  include the analytics SDK provider (default true)
//   "enabledDebug"        include the debug provider (default true in development builds, false in release)
struct AnalyticsSettings {
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  // The install's player id and the attempt at the current level.
  static constexpr const char* PLAYER_FILE_NAME = "analytics-player.json";

  bool enableAnalyticsSdk = true;
  bool enabledDebug = true;
  std::string adNetwork;

  // Throws DataFileError naming the file and the field.
  [[nodiscard]] static AnalyticsSettings From(const SettingsFile& settings);
  [[nodiscard]] static AnalyticsSettings Current();

  // Sets the facade's switches and network, with an SDK writing analytics.jsonl in the data folder.
  void Apply(NbAnalytics& facade) const;
  // The SDK stand-in over analytics.jsonl in the data folder (created when missing), with the install's
  // player trail.
  [[nodiscard]] static std::shared_ptr<AnalyticsSdk> SdkInDataFolder();
};

}  // namespace pinlock
