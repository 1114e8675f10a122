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
#include "core/statistics_recorder.hpp"
#include "engine/audio.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_events.hpp"
#include "interface/interface_builder.hpp"
#include "interface/interface_targets.hpp"
#include "services/loading_scenes.hpp"
#include "services/localization.hpp"
#include "services/vibration_service.hpp"
#include "support/store_scene.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace interface_test {

// The game scene's stores and services with the interface built over them, on a fresh save and the
// shipped translations in English.
class InterfaceTest : public testing_support::StoreSceneTest {
 protected:
  InterfaceTest() : StoreSceneTest("interface-test-device") {}

  void SetUp() override {
    pinlock::Localization::Shared().Replace(
        pinlock::Localization::LoadFolder(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "lang"));
    (void)pinlock::Localization::Shared().SetCurrentLanguage("eng");
    engine::Audio::Reset();
  }

  void TearDown() override {
    StoreSceneTest::TearDown();
    engine::Audio::Reset();
    (void)pinlock::Localization::Shared().SetCurrentLanguage("eng");
  }

  // A new run over the save as it is, once its HUD is in place; `level` is stored first when given.
  void Build(std::int32_t level = 0, pinlock::InterfaceOptions options = {}) {
    Restart();
    if (level > 0) pinlock::LevelReducer::StoreLevelNumber(level);
    root = &pinlock::BuildInterface(*scene, options);
    StepSeconds(0.6);  // the HUD has slid and faded in
  }

  // The same as the game scene's loading does it: every root off until the scene is complete, and
  // a UI event system of the scene's own.
  void BuildLoaded() {
    world.reset();
    world = std::make_unique<engine::World>();
    scene = &world->CreateScene("Game");
    pinlock::SceneBuilder builder(*scene);
    PutStores(builder.Root("Stores"));
    builder.Root("Events").AddComponent<engine::UiEventSystem>();
    root = &pinlock::BuildInterface(builder);
    builder.ActivateAll();
    StepSeconds(0.6);
  }

  void AddStores(engine::GameObject& stores) override {
    stores.AddComponent<pinlock::HatDB>(catalogue.hats);
    stores.AddComponent<pinlock::AnimalDB>(catalogue.animals);
    stores.AddComponent<pinlock::UIDux>();
    stores.AddComponent<pinlock::MasterDux>();
    stores.AddComponent<pinlock::StatisticsRecorder>();
    vibration = &stores.AddComponent<pinlock::VibrationService>();
  }

  [[nodiscard]] engine::Button& ButtonNamed(std::string_view name) const {
    engine::Button* button = pinlock::InterfaceButtonTargets::Of(*world)->Find(name);
    if (button == nullptr) throw std::logic_error("no button " + std::string(name));
    return *button;
  }
  [[nodiscard]] bool OnScreen(std::string_view name) const {
    return pinlock::InterfaceButtonTargets::IsOnScreen(ButtonNamed(name));
  }
  // Presses a button as a touch would, where the script target puts it; false when it is not there.
  bool Press(std::string_view name);

  [[nodiscard]] engine::GameObject& Find(const std::string& path) const;
  [[nodiscard]] bool Shown(const std::string& panel) const { return Find(panel + "/Content").activeSelf(); }

  static void OpenPanel(pinlock::Panel::Type type) {
    pinlock::UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(type, false));
  }
  [[nodiscard]] static pinlock::Panel::Type OpenType() { return pinlock::UIDux::State()->panel->type(); }
  [[nodiscard]] static const pinlock::Level& CurrentLevel() { return *pinlock::MasterDux::State()->level; }

  const pinlock::Catalogue catalogue =
      pinlock::Catalogue::Load(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "catalogue.json");
  engine::GameObject* root = nullptr;
  pinlock::VibrationService* vibration = nullptr;
};

}  // namespace interface_test
