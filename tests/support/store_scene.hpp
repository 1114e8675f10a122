#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/user_db.hpp"
#include "support/frames.hpp"
#include "support/player_environment.hpp"

namespace testing_support {

// The game scene's stores over a fresh save, as a run of the game holds them: the player's environment,
// and a world whose "Game" scene has a "Stores" object with the stores of record (the save's connection
// and the user store, `UserDB`) and the holders the suite adds in AddStores. Restart() begins a run; each later one
// is a new run over the same save.
class StoreSceneTest : public ::testing::Test {
 protected:
  explicit StoreSceneTest(const std::string& deviceId = "store-test-device") : player(deviceId) {}

  void TearDown() override { world.reset(); }

  void Restart();
  // The stores of record and the suite's holders, on `object`: Restart() puts them on "Stores".
  void PutStores(engine::GameObject& object);
  // The holders the suite needs over the stores of record (catalogues, the puzzle and UI stores, services).
  virtual void AddStores(engine::GameObject& /*stores*/) {}

  void Step(int frames = 1) { StepFrames(*world, frames); }
  // Whole frames covering `seconds` of game time.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  PlayerEnvironment player;  // before the world, which goes first
  std::unique_ptr<engine::World> world;
  engine::Scene* scene = nullptr;
};

}  // namespace testing_support
