/*
 * Checks that the user store is opened on first use, keeps its values across runs, and stays
 * separate from other groups and devices. A run is imitated by destroying the world and building a
 * new one over the same data folder, so whatever survives has come from save.db. Values go through
 * DAInt, which reads and writes a named entry in the store. The store needs the SQL component in
 * the scene before its first use.
 */
#include "persistence/user_db.hpp"

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/da.hpp"
#include "persistence/sqldb.hpp"
#include "store_fixture.hpp"

namespace {

using pinlock::SQLDB;
using pinlock::UserDB;

class UserDBTest : public persistence_test::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    world = std::make_unique<engine::World>();
    scene = &world->CreateScene("game");
    auto& object = scene->CreateObject("stores");
    object.AddComponent<SQLDB>();
    object.AddComponent<UserDB>();
  }
  void TearDown() override {
    world.reset();
    DataFolderTest::TearDown();
  }
  std::unique_ptr<engine::World> world;
  engine::Scene* scene = nullptr;
};

TEST_F(UserDBTest, TheFirstCallMakesTheStoreInSaveDbAndLaterCallsReturnIt) {
  UserDB* users = UserDB::Instance();
  ASSERT_NE(users, nullptr);
  EXPECT_FALSE(std::filesystem::exists(dir() / "save.db")) << "nothing is opened before first use";
  UserDB::Engine& db = users->db();
  EXPECT_TRUE(std::filesystem::exists(dir() / "save.db"));
  EXPECT_EQ(&users->db(), &db);
  EXPECT_EQ(db.groupId(), 2);
  EXPECT_EQ(SQLDB::manager().QueryText("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(SQLDB::manager().QueryText("PRAGMA synchronous"), "2");
}

// The inner block ends the first DAInt before the world that owns its store is destroyed. The
// default 1 differs from the saved 4, so reading 4 proves that the value came from the file.
TEST_F(UserDBTest, ValuesOutliveTheSceneAndTheRun) {
  {
    pinlock::DAInt level(UserDB::Instance()->db(), "levelNumber", 1);
    EXPECT_EQ(level.Value(), 1);
    level.Set(4);
  }
  world.reset();
  world = std::make_unique<engine::World>();
  auto& object = world->CreateScene("game").CreateObject("stores");
  object.AddComponent<SQLDB>();
  object.AddComponent<UserDB>();
  pinlock::DAInt level(UserDB::Instance()->db(), "levelNumber", 1);
  EXPECT_EQ(level.Value(), 4);
}

TEST_F(UserDBTest, WipingTheUserStoreLeavesTheOtherGroup) {
  auto& db = UserDB::Instance()->db();
  // Despite the helper's name this store shares the file's connection; it differs in its group, 1
  // against the user store's 2, which is what RemoveAll must respect.
  auto config = persistence_test::MemoryStore(SQLDB::sharedManager(), 1);
  config->Set("k", 1);
  pinlock::DAInt coins(db, "coins", 0);
  coins.Set(10);
  db.RemoveAll();
  EXPECT_EQ(coins.Value(), 0);
  EXPECT_EQ(config->GetInt("k", 0), 1);
}

// The row written under the first device id is still counted, but the second id cannot find it
// under "coins", so the default 0 comes back.
TEST_F(UserDBTest, AnotherDeviceIdReadsTheSaveAsEmpty) {
  pinlock::DAInt(UserDB::Instance()->db(), "coins", 0).Set(10);
  world.reset();
  ::setenv("PINLOCK_DEVICE_ID", "another-device", 1);
  world = std::make_unique<engine::World>();
  auto& object = world->CreateScene("game").CreateObject("stores");
  object.AddComponent<SQLDB>();
  object.AddComponent<UserDB>();
  EXPECT_EQ(pinlock::DAInt(UserDB::Instance()->db(), "coins", 0).Value(), 0);
  EXPECT_EQ(UserDB::Instance()->db().Count(), 1);
}

TEST_F(UserDBTest, WithoutSqldbInTheSceneTheStoreCannotBeMade) {
  world.reset();
  world = std::make_unique<engine::World>();
  world->CreateScene("game").CreateObject("stores").AddComponent<UserDB>();
  // Adding the component alone does not fail; the exception comes from the first call that needs
  // the database.
  EXPECT_THROW((void)UserDB::Instance()->db(), std::runtime_error);
}

}  // namespace
