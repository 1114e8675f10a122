#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/da.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"
#include "support/frames.hpp"
#include "support/temp_dir.hpp"

namespace core_test {

// A game scene with the save in a fresh data folder, the user store and the puzzle store's holder.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pinlock::SetAssetsFolderDefault(PINLOCK_SOURCE_DATA_DIR);
    pinlock::DataFolder::Set(dir_.path());
    ::setenv("PINLOCK_DEVICE_ID", "core-test-device", 1);
    OpenScene();
  }
  void TearDown() override {
    world_.reset();
    pinlock::DataFolder::Reset();
    ::unsetenv("PINLOCK_DEVICE_ID");
  }

  // A new run of the game over the same save.
  void OpenScene() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    auto& stores = world_->CreateScene("game").CreateObject("stores");
    stores.AddComponent<pinlock::SQLDB>();
    stores.AddComponent<pinlock::UserDB>();
    stores.AddComponent<pinlock::MasterDux>();
    Step();
  }

  void Step(int frames = 1) { testing_support::StepFrames(*world_, frames); }

  // The stored level number, read past the level reducer.
  [[nodiscard]] std::int32_t Stored() { return LevelNumber().Value(); }
  void Store(std::int32_t number) { LevelNumber().Set(number); }
  [[nodiscard]] pinlock::UserDB::Engine& UserStore() { return pinlock::UserDB::Instance()->db(); }

  std::unique_ptr<engine::World> world_;

 private:
  pinlock::DAInt LevelNumber() { return pinlock::DAInt(UserStore(), "levelNumber", 1); }

  testing_support::TempDir dir_;
};

}  // namespace core_test
