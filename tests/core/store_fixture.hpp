#pragma once

#include <cstdint>

#include "core/master_dux.hpp"
#include "persistence/da.hpp"
#include "persistence/user_db.hpp"
#include "support/store_scene.hpp"

namespace core_test {

// The stores of record and the puzzle store's holder; every run starts with its first frame stepped.
class StoreTest : public testing_support::StoreSceneTest {
 protected:
  StoreTest() : StoreSceneTest("core-test-device") {}

  void SetUp() override { OpenScene(); }
  void AddStores(engine::GameObject& stores) override { stores.AddComponent<pinlock::MasterDux>(); }

  // A new run of the game over the same save.
  void OpenScene() {
    Restart();
    Step();
  }

  // The stored level number, read past the level reducer.
  [[nodiscard]] std::int32_t Stored() { return LevelNumber().Value(); }
  void Store(std::int32_t number) { LevelNumber().Set(number); }
  [[nodiscard]] pinlock::UserDB::Engine& UserStore() { return pinlock::UserDB::Instance()->db(); }

 private:
  pinlock::DAInt LevelNumber() { return pinlock::DAInt(UserStore(), "levelNumber", 1); }
};

}  // namespace core_test
