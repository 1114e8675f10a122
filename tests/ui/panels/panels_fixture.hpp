#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "engine/audio.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "ui/game_store_fixture.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

namespace panels_test {

// The game store scene with the level store as well, and a canvas to put views on. Objects made with
// Make() start switched off: set a component's fields, then switch it on, as the scene data would
// have them before the first frame.
class PanelsTest : public ui_test::GameStoreTest {
 protected:
  void SetUp() override {
    engine::Audio::Reset();
    GameStoreTest::SetUp();
  }

  void TearDown() override {
    GameStoreTest::TearDown();
    engine::Audio::Reset();
  }

  void AddToScene(engine::GameObject& stores) override {
    stores.AddComponent<pinlock::MasterDux>();
    canvas = &scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  // A switched-off UI object under the canvas.
  engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = (parent != nullptr ? *parent : *canvas).CreateChild(name);
    object.AddComponent<engine::RectTransform>().SetCentered({0.0f, 0.0f}, {200.0f, 100.0f});
    object.SetActive(false);
    return object;
  }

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
  // The level's restart button, not a new run of the game (that is Restart()).
  static void RestartLevel() { pinlock::MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart()); }

  engine::GameObject* canvas = nullptr;
};

}  // namespace panels_test
