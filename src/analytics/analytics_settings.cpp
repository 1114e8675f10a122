/*
 * Reads the analytics section of the settings into a plain struct and applies it to the facade,
 * creating the SDK and its player trail in the data folder when that provider is enabled.
 */
#include "analytics/analytics_settings.hpp"

#include <algorithm>

#include "analytics/analytics_sdk.hpp"
#include "analytics/nb_analytics.hpp"
#include "persistence/data_folder.hpp"

namespace pinlock {
namespace {

#ifdef NDEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif

}  // namespace

AnalyticsSettings AnalyticsSettings::From(const SettingsFile& settings) {
  AnalyticsSettings s;
  (void)settings.Section("analytics");
  s.adNetwork = settings.String("analytics.adNetwork");
  // The emptiness test is needed because all_of is true for an empty range. Digits pass too:
  // "net2" is accepted, "Net2" and "net-2" are not.
  const bool lowercaseWord = !s.adNetwork.empty() && std::all_of(s.adNetwork.begin(), s.adNetwork.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
  if (!lowercaseWord) settings.Fail("analytics.adNetwork", "must be one lowercase word");
  s.enableAnalyticsSdk =
      settings.Has("analytics.enableAnalyticsSdk") ? settings.Bool("analytics.enableAnalyticsSdk") : true;
  s.enabledDebug = settings.Has("analytics.enabledDebug") ? settings.Bool("analytics.enabledDebug") : kDevelopmentBuild;
  return s;
}

AnalyticsSettings AnalyticsSettings::Current() { return From(*SettingsFile::Current()); }

std::shared_ptr<AnalyticsSdk> AnalyticsSettings::SdkInDataFolder() {
  const auto folder = DataFolder::Ensure();
  return std::make_shared<AnalyticsSdk>(folder / FILE_NAME, PlayerTrail::Kept(folder / PLAYER_FILE_NAME));
}

void AnalyticsSettings::Apply(NbAnalytics& facade) const {
  facade.enableAnalyticsSdk = enableAnalyticsSdk;
  facade.enabledDebug = enabledDebug;
  facade.adNetworkName = adNetwork;
  // When the provider is disabled, the facade's sdk is left as it was and the data folder is not
  // touched from here.
  if (enableAnalyticsSdk) facade.sdk = SdkInDataFolder();
}

}  // namespace pinlock
