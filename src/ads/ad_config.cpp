/*
 * Builds the ad settings from the "ads" section and checks them on the way. Each unit is read as
 * an iOS and Android pair, and only the Android id must be non-empty here. The two test device ids
 * are checked by position and shape, so swapping them fails.
 */
#include "ads/ad_config.hpp"

#include <algorithm>
#include <cctype>

#include "persistence/settings.hpp"

namespace pinlock {
namespace {

AdUnit ReadUnit(const SettingsFile& settings, const std::string& field) {
  AdUnit unit{settings.String(field + ".ios"), settings.String(field + ".android")};
  if (unit.android.empty()) settings.Fail(field + ".android", "an ad unit id is needed");
  return unit;
}

// The cast matters because isdigit is undefined for negative char values.
bool IsUpperHex(char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'); }

bool IsHexDeviceId(const std::string& id) { return id.size() == 32 && std::all_of(id.begin(), id.end(), IsUpperHex); }

bool IsUuidDeviceId(const std::string& id) {
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    // Dashes split the 36 characters into groups of 8, 4, 4, 4 and 12.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? id[i] != '-' : !IsUpperHex(id[i])) return false;
  }
  return true;
}

}  // namespace

AdConfig AdConfig::FromSettings(const SettingsFile& settings) {
  AdConfig config;
  config.reward = ReadUnit(settings, "ads.units.reward");
  config.interstitial = ReadUnit(settings, "ads.units.interstitial");
  config.banner = ReadUnit(settings, "ads.units.banner");
  config.testDevices = settings.StringList("ads.testDevices");
  // The size test comes first, so the indexing after it stays in bounds.
  if (config.testDevices.size() != 2 || !IsHexDeviceId(config.testDevices[0]) ||
      !IsUuidDeviceId(config.testDevices[1])) {
    settings.Fail("ads.testDevices",
                  "two device ids are needed: 32 upper-case hex digits, then an upper-case hyphenated UUID");
  }
  return config;
}

}  // namespace pinlock
