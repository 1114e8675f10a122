#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "collection/animal_db.hpp"
#include "collection/catalogue.hpp"
#include "collection/hat_db.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"
#include "services/localization.hpp"
#include "support/frames.hpp"
#include "support/player_environment.hpp"
#include "ui/ui_dux.hpp"

namespace ui_test {

// A game scene with the stores of record, both catalogues and the UI store, over a fresh data
// folder and the shipped translations. Restart() is a new run on the same save. A suite that needs
// more in each run's scene adds it in AddToScene().
class GameStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pinlock::Localization::Shared().Replace(
        pinlock::Localization::LoadFolder(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "lang"));
    (void)pinlock::Localization::Shared().SetCurrentLanguage("eng");
    Restart();
  }

  void TearDown() override {
    world.reset();
    pinlock::Localization::Shared().Replace(pinlock::Localization());
  }

  void Restart() { Restart(catalogue.hats); }
  // The same with a hat catalogue of the test's own.
  void Restart(std::vector<pinlock::HatDB::Entry> hats) {
    world.reset();
    world = std::make_unique<engine::World>();
    scene = &world->CreateScene("Game");
    engine::GameObject& stores = scene->CreateObject("Stores");
    stores.AddComponent<pinlock::SQLDB>();
    stores.AddComponent<pinlock::UserDB>();
    stores.AddComponent<pinlock::HatDB>(std::move(hats));
    stores.AddComponent<pinlock::AnimalDB>(catalogue.animals);
    stores.AddComponent<pinlock::UIDux>();
    AddToScene(stores);
  }

  // Called at the end of every Restart(), with the object that holds the stores.
  virtual void AddToScene(engine::GameObject& /*stores*/) {}

  void Step(int frames = 1) { testing_support::StepFrames(*world, frames); }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  testing_support::PlayerEnvironment player_{"ui-test-device"};
  const pinlock::Catalogue catalogue =
      pinlock::Catalogue::Load(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "catalogue.json");
  std::unique_ptr<engine::World> world;
  engine::Scene* scene = nullptr;
};

}  // namespace ui_test
