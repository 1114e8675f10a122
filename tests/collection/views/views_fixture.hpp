/*
 * Gives view tests a running world with the stores, catalogues, haptics and analytics their views
 * need, and helpers to step it and to read what was recorded. SetUp loads the English texts and
 * calls Restart(), which builds the world from nothing; a test may call it again to see what the
 * save kept. Pointers taken from an earlier world, its scene included, are no longer valid after
 * that.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/analytics_sdk.hpp"
#include "analytics/nb_analytics.hpp"
#include "collection/animal_db.hpp"
#include "collection/catalogue.hpp"
#include "collection/hat_db.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"
#include "services/localization.hpp"
#include "services/vibration_service.hpp"
#include "support/frames.hpp"
#include "support/player_environment.hpp"
#include "support/temp_dir.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

namespace views_test {

// The stores of record, both catalogues, the UI store, haptics and analytics of a game scene over a
// fresh save; every analytics call is kept in `calls`. Restart() is a new run on the same save.
class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pinlock::Localization::Shared().Replace(
        pinlock::Localization::LoadFolder(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "lang"));
    (void)pinlock::Localization::Shared().SetCurrentLanguage("eng");
    Restart();
  }

  // The world goes first, so its components are gone before the shared texts are emptied for the
  // next test.
  void TearDown() override {
    world.reset();
    pinlock::Localization::Shared().Replace(pinlock::Localization());
  }

  void Restart() {
    // The old world is destroyed before the new one is made, so the two sets of stores never live
    // side by side.
    world.reset();
    world = std::make_unique<engine::World>();
    scene = &world->CreateScene("Game");
    engine::GameObject& stores = scene->CreateObject("Stores");
    stores.AddComponent<pinlock::SQLDB>();
    stores.AddComponent<pinlock::UserDB>();
    stores.AddComponent<pinlock::HatDB>(catalogue.hats);
    stores.AddComponent<pinlock::AnimalDB>(catalogue.animals);
    stores.AddComponent<pinlock::UIDux>();
    // A new recorder for each run, so the effects of an earlier run don't count in Haptics().
    haptics = std::make_shared<pinlock::HapticsRecorder>();
    vibration = &stores.AddComponent<pinlock::VibrationService>(haptics);
    auto& analytics = stores.AddComponent<pinlock::NbAnalytics>();
    analytics.enabledDebug = false;
    sdk = std::make_shared<pinlock::AnalyticsSdk>(temp.path() / "analytics.jsonl");
    analytics.sdk = sdk;
    calls.clear();
    // Subscribed before the first Step, so calls made in the opening frame are kept too. The
    // subscription is tied to the analytics component and ends with it, which matters because the
    // lambda holds this.
    sdk->Calls().Subscribe([this](const std::string& line) { calls.push_back(line); }).AddTo(analytics);
    Step();
  }

  void Step(int frames = 1) { testing_support::StepFrames(*world, frames); }
  // Adding 0.5 rounds to the nearest frame: a product that comes out as 62.999 gives 63 frames
  // where plain truncation would give 62.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  [[nodiscard]] double Now() const { return world->time().time; }

  // Goes through the same actions as the game. Spending the exact balance brings it to zero first:
  // from 30 to 100 means spend 30, then add 100.
  static void SetCoins(std::int32_t amount) {
    const std::int32_t now = Coins();
    pinlock::UIDux::Dispatch(pinlock::WalletReducer::ActionCreator::Spend(now, pinlock::WalletReducer::UnpackCoins));
    pinlock::UIDux::Dispatch(pinlock::WalletReducer::ActionCreator::Add(amount, pinlock::WalletReducer::UnpackCoins));
  }
  [[nodiscard]] static std::int32_t Coins() { return pinlock::UIDux::State()->coins()->amount(); }

  [[nodiscard]] std::size_t Haptics(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& e : haptics->Effects()) n += e.name == name ? 1 : 0;
    return n;
  }

  // The analytics calls that mention `fragment`.
  [[nodiscard]] std::vector<std::string> CallsWith(const std::string& fragment) const {
    std::vector<std::string> out;
    for (const std::string& c : calls) {
      if (c.find(fragment) != std::string::npos) out.push_back(c);
    }
    return out;
  }

  testing_support::PlayerEnvironment player_{"views-test-device"};
  // Declared before world and sdk, so it is destroyed after them and the folder is still there
  // while the analytics file is in use.
  testing_support::TempDir temp;
  // Const, so each Restart() hands the stores the same entries.
  const pinlock::Catalogue catalogue =
      pinlock::Catalogue::Load(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "catalogue.json");
  std::unique_ptr<engine::World> world;
  engine::Scene* scene = nullptr;
  pinlock::VibrationService* vibration = nullptr;
  std::shared_ptr<pinlock::HapticsRecorder> haptics;
  std::shared_ptr<pinlock::AnalyticsSdk> sdk;
  std::vector<std::string> calls;
};

}  // namespace views_test
