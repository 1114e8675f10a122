#include "game/game_data_check.hpp"

#include "ads/ad_config.hpp"
#include "ads/simulated_ad_network.hpp"
#include "analytics/analytics_settings.hpp"
#include "collection/catalogue.hpp"
#include "collection/model_library.hpp"
#include "design/economy_design.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/device_id.hpp"
#include "persistence/persistence_settings.hpp"
#include "persistence/settings.hpp"
#include "services/localization.hpp"
#include "services/services_settings.hpp"

namespace pinlock {

void CheckGameData() {
  // Every stored row is tied to the device id: a game that cannot know it could only show an empty board.
  (void)DeviceId::Get(PersistenceSettings::Current().deviceAppId);
  (void)AnalyticsSettings::Current();
  (void)ServicesSettings::Current();
  (void)AdConfig::FromSettings(*SettingsFile::Current());
  (void)SimulatedAdNetwork::Settings::FromSettings(*SettingsFile::Current());
  (void)Catalogue::LoadGameData();
  (void)ModelLibrary::LoadGameData();
  (void)EconomyDesign::LoadGameData();
  (void)Localization::LoadFolder(AssetsFolder() / "lang");
}

}  // namespace pinlock
