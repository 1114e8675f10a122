#pragma once

#include <filesystem>
#include <utility>
#include <vector>

#include "collection/animal_db.hpp"
#include "collection/catalogue.hpp"
#include "collection/hat_db.hpp"
#include "services/localization.hpp"
#include "support/store_scene.hpp"
#include "ui/ui_dux.hpp"

namespace ui_test {

// The stores of record, both catalogues and the UI store, over the shipped translations. Restart() is a
// new run on the same save. A suite that needs more in each run's scene adds it in AddToScene().
class GameStoreTest : public testing_support::StoreSceneTest {
 protected:
  GameStoreTest() : StoreSceneTest("ui-test-device") {}

  void SetUp() override {
    pinlock::Localization::Shared().Replace(
        pinlock::Localization::LoadFolder(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "lang"));
    (void)pinlock::Localization::Shared().SetCurrentLanguage("eng");
    Restart();
  }

  void TearDown() override {
    StoreSceneTest::TearDown();
    pinlock::Localization::Shared().Replace(pinlock::Localization());
  }

  using StoreSceneTest::Restart;
  // A new run with a hat catalogue of the test's own, for that run only.
  void Restart(std::vector<pinlock::HatDB::Entry> hats) {
    hats_ = std::move(hats);
    Restart();
    hats_ = catalogue.hats;
  }

  void AddStores(engine::GameObject& stores) final {
    stores.AddComponent<pinlock::HatDB>(hats_);
    stores.AddComponent<pinlock::AnimalDB>(catalogue.animals);
    stores.AddComponent<pinlock::UIDux>();
    AddToScene(stores);
  }
  // Called at the end of every Restart(), with the object that holds the stores.
  virtual void AddToScene(engine::GameObject& /*stores*/) {}

  const pinlock::Catalogue catalogue =
      pinlock::Catalogue::Load(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "catalogue.json");

 private:
  std::vector<pinlock::HatDB::Entry> hats_ = catalogue.hats;
};

}  // namespace ui_test
