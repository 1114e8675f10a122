/*
 * Checks how the ad settings are read from JSON: the file in the data directory must load, and
 * texts with a wrong value must be refused with the path of the field at fault. Ads builds those
 * texts around the parts passed in, so the rest stays the same from case to case.
 */
#include "ads/ad_config.hpp"

#include <gtest/gtest.h>

#include <string>

#include "ads/simulated_ad_network.hpp"
#include "persistence/settings.hpp"

namespace {

using pinlock::AdConfig;
using pinlock::DataFileError;
using pinlock::SettingsFile;
using pinlock::SimulatedAdNetwork;

// `devices` and `network` are pasted in as raw JSON, while `android` is put between quotes.
std::string Ads(const std::string& devices, const std::string& network, const std::string& android = "a-reward") {
  return R"({"ads": {"units": {"reward": {"ios": "i-reward", "android": ")" + android +
         R"("}, "interstitial": {"ios": "i-inter", "android": "a-inter"}, "banner": {"ios": "i-banner", "android": "a-banner"}},
             "testDevices": )" +
         devices + R"(, "network": )" + network + "}}";
}

const std::string kDevices = R"(["0123456789ABCDEF0123456789ABCDEF", "01234567-89AB-CDEF-0123-456789ABCDEF"])";
const std::string kNetwork = R"({"loadDelaySeconds": 2.0, "fillRate": 0.9, "adSeconds": 5.0, "seed": 14})";

TEST(AdSettings, TheShippedSettingsHoldTheUnitsTheDevicesAndTheNetwork) {
  const SettingsFile file(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "settings.json");
  const AdConfig config = AdConfig::FromSettings(file);
  EXPECT_FALSE(config.reward.android.empty());
  EXPECT_EQ(config.testDevices.size(), 2u);
  const auto network = SimulatedAdNetwork::Settings::FromSettings(file);
  EXPECT_GT(network.fillRate, 0.0);
}

TEST(AdSettings, ABadFieldIsNamed) {
  // Among the wrong values are a lower-case device id, one id instead of two, a fill rate of 1.5,
  // a load delay of -1 and an ad length of 0.
  const struct {
    std::string text;
    std::string field;
  } cases[] = {
      {Ads(kDevices, kNetwork, ""), "ads.units.reward.android"},
      {Ads(R"(["0123456789abcdef0123456789abcdef", "01234567-89AB-CDEF-0123-456789ABCDEF"])", kNetwork),
       "ads.testDevices"},
      {Ads(R"(["0123456789ABCDEF0123456789ABCDEF"])", kNetwork), "ads.testDevices"},
      {Ads(kDevices, R"({"loadDelaySeconds": 2.0, "fillRate": 1.5, "adSeconds": 5.0, "seed": 1})"),
       "ads.network.fillRate"},
      {Ads(kDevices, R"({"loadDelaySeconds": -1, "fillRate": 1, "adSeconds": 5.0, "seed": 1})"),
       "ads.network.loadDelaySeconds"},
      {Ads(kDevices, R"({"loadDelaySeconds": 1, "fillRate": 1, "adSeconds": 0, "seed": 1})"), "ads.network.adSeconds"},
  };
  // The cases cover fields of both readers, so both run on the same file and the first to throw
  // ends the attempt.
  for (const auto& c : cases) {
    const SettingsFile file("settings.json", c.text);
    try {
      (void)AdConfig::FromSettings(file);
      (void)SimulatedAdNetwork::Settings::FromSettings(file);
      // Reached only when neither reader threw; the failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.field;
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.field(), c.field);
    }
  }
}

}  // namespace
