#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "collection/animal_db.hpp"
#include "collection/catalogue.hpp"
#include "collection/hat_db.hpp"
#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "engine/audio.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"
#include "services/localization.hpp"
#include "support/frames.hpp"
#include "support/player_environment.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

namespace panels_test {

// A game scene with both stores over a fresh save and the shipped translations (in English), and a
// canvas to put views on. Objects made with Make() start switched off: set a component's fields, then
// switch it on, as the scene data would have them before the first frame.
class PanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pinlock::Localization::Shared().Replace(
        pinlock::Localization::LoadFolder(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "lang"));
    (void)pinlock::Localization::Shared().SetCurrentLanguage("eng");
    engine::Audio::Reset();
    world = std::make_unique<engine::World>();
    scene = &world->CreateScene("Game");
    engine::GameObject& stores = scene->CreateObject("Stores");
    stores.AddComponent<pinlock::SQLDB>();
    stores.AddComponent<pinlock::UserDB>();
    stores.AddComponent<pinlock::HatDB>(catalogue.hats);
    stores.AddComponent<pinlock::AnimalDB>(catalogue.animals);
    stores.AddComponent<pinlock::UIDux>();
    stores.AddComponent<pinlock::MasterDux>();
    canvas = &scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  void TearDown() override {
    world.reset();
    engine::Audio::Reset();
    (void)pinlock::Localization::Shared().SetCurrentLanguage("eng");
  }

  // A switched-off UI object under the canvas.
  engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = (parent != nullptr ? *parent : *canvas).CreateChild(name);
    object.AddComponent<engine::RectTransform>().SetCentered({0.0f, 0.0f}, {200.0f, 100.0f});
    object.SetActive(false);
    return object;
  }

  void Step(int frames = 1) { testing_support::StepFrames(*world, frames); }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  static void OpenPanel(pinlock::Panel::Type type) {
    pinlock::UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(type, false));
  }
  static void AddCoins(std::int32_t amount) {
    pinlock::UIDux::Dispatch(pinlock::WalletReducer::ActionCreator::Add(amount, &pinlock::WalletReducer::UnpackCoins));
  }
  // Opens `number` as a new level start, as the next-level button would after storing it.
  static void StartLevel(std::int32_t number) {
    pinlock::LevelReducer::StoreLevelNumber(number);
    pinlock::MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::OpenNextLevel());
  }
  static void Restart() { pinlock::MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart()); }

  testing_support::PlayerEnvironment player_{"panels-test-device"};
  const pinlock::Catalogue catalogue =
      pinlock::Catalogue::Load(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "catalogue.json");
  std::unique_ptr<engine::World> world;
  engine::Scene* scene = nullptr;
  engine::GameObject* canvas = nullptr;
};

}  // namespace panels_test
