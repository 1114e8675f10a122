#pragma once

#include <string>
#include <vector>

namespace pinlock {

class SettingsFile;

// The SDK's id of one ad on each platform; the game runs the android one.
struct AdUnit {
  std::string ios;
  std::string android;
};

struct AdConfig {
  AdUnit reward;
  AdUnit interstitial;
  AdUnit banner;
  // Devices that are sent test ads: a 32-digit upper-case hex id and an upper-case hyphenated UUID.
  std::vector<std::string> testDevices;

  // The "ads" section of the settings; DataFileError naming the field when one is missing or malformed.
  [[nodiscard]] static AdConfig FromSettings(const SettingsFile& settings);
};

}  // namespace pinlock
