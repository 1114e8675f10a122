/*
 * Starts each run by destroying the old world before the next is made, and adds the suite's
 * holders only after both stores exist.
 */
#include "support/store_scene.hpp"

#include "persistence/sqldb.hpp"

namespace testing_support {

void StoreSceneTest::Restart() {
  world.reset();
  world = std::make_unique<engine::World>();
  scene = &world->CreateScene("Game");
  PutStores(scene->CreateObject("Stores"));
}

void StoreSceneTest::PutStores(engine::GameObject& object) {
  object.AddComponent<pinlock::SQLDB>();
  object.AddComponent<pinlock::UserDB>();
  AddStores(object);
}

}  // namespace testing_support
