/*
 * Checks how the hat and animal catalogues decide what is owned, and what they write to the save.
 * Each purchase goes through FlagBuy, is read back with IsBuy and is compared with the raw text in
 * the user database. Restart() loads the catalogues anew from the same save, which is how tests
 * see whether a purchase lasted or a damaged value was repaired. The static calls work on a live
 * catalogue component, so the last test, which has none, expects them to throw.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

#include "collection/animal_db.hpp"
#include "collection/hat_db.hpp"
#include "persistence/sqldb.hpp"
#include "support/log_capture.hpp"
#include "ui/game_store_fixture.hpp"

using namespace pinlock;

namespace {

class CatalogueDbTest : public ui_test::GameStoreTest {
 protected:
  // Reads the saved text past the catalogues, so a test sees what was really written and not what
  // they hold in memory. It is nullopt while nothing is stored under the key.
  static std::optional<std::string> StoredText(const char* key) { return UserDB::Instance()->db().GetRawString(key); }
};

}  // namespace

TEST_F(CatalogueDbTest, AFreshSaveOwnsHat9AndNoAnimalWithoutWritingAnything) {
  EXPECT_TRUE(HatDB::IsBuy(Hat::hat9));
  EXPECT_FALSE(HatDB::IsBuy(Hat::hat1Flower));
  EXPECT_TRUE(AnimalDB::IsBuy(AnimalId::none));
  EXPECT_FALSE(AnimalDB::IsBuy(AnimalId::owl));
  EXPECT_FALSE(StoredText(HatDB::KEY_BUYED).has_value());
  EXPECT_FALSE(StoredText(AnimalDB::KEY_BUYED).has_value());
}

TEST_F(CatalogueDbTest, BoughtItemsAreStoredAtOnceAndSurviveARestart) {
  HatDB::FlagBuy(Hat::hat3Crown);
  // The list holds the numbers of the items in the order they came: the default 9 first, then 3.
  // Animals start from none, stored as 0.
  EXPECT_EQ(StoredText(HatDB::KEY_BUYED), R"({"list":[9,3]})");
  AnimalDB::FlagBuy(AnimalId::owl);
  EXPECT_EQ(StoredText(AnimalDB::KEY_BUYED), R"({"list":[0,1]})");
  Restart();
  EXPECT_TRUE(HatDB::IsBuy(Hat::hat3Crown));
  EXPECT_TRUE(HatDB::IsBuy(Hat::hat9));
  EXPECT_TRUE(AnimalDB::IsBuy(AnimalId::owl));
  EXPECT_EQ(HatDB::Instance()->Owned(), (std::vector<Hat>{Hat::hat9, Hat::hat3Crown}));
}

TEST_F(CatalogueDbTest, BuyingAnOwnedItemLeavesTheSetAndStoresItAgain) {
  HatDB::FlagBuy(Hat::hat3Crown);
  UserDB::Instance()->db().RemoveAll();  // so that the second write is seen
  // The store is empty but the catalogue still holds 9 and 3 in memory. The text can only come
  // back if this call writes the whole set even though nothing was added.
  HatDB::FlagBuy(Hat::hat3Crown);
  EXPECT_EQ(StoredText(HatDB::KEY_BUYED), R"({"list":[9,3]})");
}

TEST_F(CatalogueDbTest, NoHatIsAlwaysOwnedAndNeverOffered) {
  ASSERT_EQ(HatDB::GetAll().front().id, Hat::hat0None) << "the catalogue has a \"no hat\" entry";
  EXPECT_TRUE(HatDB::IsBuy(Hat::hat0None));
  HatDB::FlagBuy(Hat::hat0None);
  EXPECT_FALSE(StoredText(HatDB::KEY_BUYED).has_value()) << "nothing to buy, nothing to store";
  const auto lockable = HatDB::GetLockable();
  EXPECT_EQ(lockable.size(), HatDB::GetAll().size() - 1);
  for (const HatDB::Entry* entry : lockable) EXPECT_NE(entry->id, Hat::hat0None);
  // The "no hat" entry is first in the catalogue, so leaving it out makes the entry at index 1 the
  // first one on offer.
  EXPECT_EQ(lockable.front()->id, HatDB::GetAll()[1].id) << "shop order";
}

TEST_F(CatalogueDbTest, EntriesComeInShopOrderAndEachHatHasItsOwn) {
  ASSERT_EQ(HatDB::GetAll().size(), catalogue.hats.size());
  EXPECT_EQ(HatDB::GetAll().front().id, catalogue.hats.front().id);
  EXPECT_EQ(HatDB::Get(Hat::hat4FlowerCrown).id, Hat::hat4FlowerCrown);
  EXPECT_EQ(HatDB::Get(Hat::hat4FlowerCrown).nameKey, "hat.hat4FlowerCrown");
  EXPECT_THROW((void)HatDB::Get(Hat::hatUndefined), std::out_of_range);
  ASSERT_EQ(AnimalDB::GetAll().size(), 9u);
  EXPECT_EQ(AnimalDB::GetAll()[2].id, catalogue.animals[2].id);
}

TEST_F(CatalogueDbTest, ARepeatedHatEntryIsLoggedAndTheFirstIsKept) {
  engine::World world;
  HatDB::Entry a;
  a.id = Hat::hat1Flower;
  a.mesh = "first";
  HatDB::Entry b = a;
  b.mesh = "second";
  // Opened before the component is added, because the repeat is reported while the catalogue takes
  // in its entries.
  testing_support::LogCapture log;
  auto& stores = world.CreateScene("Other").CreateObject("Stores");
  stores.AddComponent<SQLDB>();
  stores.AddComponent<UserDB>();
  stores.AddComponent<HatDB>(std::vector<HatDB::Entry>{a, b});
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "hat1Flower has more than one entry"));
  // Only the list given to this second world has a mesh called "first", so Get answers from the
  // component added last.
  EXPECT_EQ(HatDB::Get(Hat::hat1Flower).mesh, "first");
}

TEST_F(CatalogueDbTest, AnUnreadableOwnedSetIsResetToTheDefaultAndLogged) {
  // Valid JSON with a list that is not a list. Nothing in it can be kept, so the default set
  // replaces it and is written back during the restart.
  UserDB::Instance()->db().SetRawString(HatDB::KEY_BUYED, R"({"list":"nine"})", DataType::Dictionary);
  testing_support::LogCapture log;
  Restart();
  EXPECT_TRUE(HatDB::IsBuy(Hat::hat9));
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "unreadable owned set"));
  EXPECT_EQ(StoredText(HatDB::KEY_BUYED), R"({"list":[9]})");
}

TEST_F(CatalogueDbTest, DamageToAnOwnedSetStaysWithTheDamagedItems) {
  // The errors count log lines, not bad items: the stored value with both 77 and null is reported
  // once.
  struct Case {
    const char* stored;
    const char* repaired;  // written once
    std::size_t errors;
  };
  const std::vector<Case> cases = {
      {R"({"list":[9,5,"x"]})", R"({"list":[9,5]})", 1},      // an unreadable item
      {R"({"list":[9,5,77,null]})", R"({"list":[9,5]})", 1},  // no hat of the catalogue, no value
      {R"({"owned":[9,5]})", R"({"list":[9]})", 1},           // no owned list at all: the default
      {R"([9,5])", R"({"list":[9]})", 1},
      {R"({"list":[9,5]})", R"({"list":[9,5]})", 0},  // sound: read as it is, nothing written
  };
  for (const Case& c : cases) {
    // Every round writes over the value the one before left in the same save, so the cases don't
    // affect each other.
    UserDB::Instance()->db().SetRawString(HatDB::KEY_BUYED, c.stored, DataType::Dictionary);
    testing_support::LogCapture log;
    Restart();
    EXPECT_TRUE(HatDB::IsBuy(Hat::hat9)) << c.stored;
    // The expected answer comes from the repaired text: a 5 can only occur there as the number of
    // hat5.
    EXPECT_EQ(HatDB::IsBuy(Hat::hat5), std::string(c.repaired).find('5') != std::string::npos) << c.stored;
    EXPECT_EQ(log.Count(engine::Severity::Error), c.errors) << c.stored;
    EXPECT_EQ(StoredText(HatDB::KEY_BUYED), c.repaired) << c.stored;
    // versionId is still INT32_MIN after a restart that wrote nothing, so a sound value must leave
    // it there and a repaired one must move it.
    EXPECT_EQ(UserDB::Instance()->db().versionId() != INT32_MIN, c.errors > 0) << "repaired once " << c.stored;
  }
}

// Uses no fixture, so the world exists but holds no catalogue component for the static calls to
// find.
TEST(CatalogueWithoutScene, UsingACatalogueWithoutItsObjectIsAnError) {
  engine::World world;
  EXPECT_THROW((void)HatDB::IsBuy(Hat::hat9), std::logic_error);
  EXPECT_THROW(AnimalDB::FlagBuy(AnimalId::owl), std::logic_error);
}
