/*
 * Checks the UI store as a whole: what its first state takes from the save, what the reducers
 * change and keep, and when subscribers hear of it. The store is made on first access and reads
 * the save then, so a test writes stored values before that or calls Restart() to have them read
 * again. A dispatch changes the state at once, while publication waits for a frame. The ledger
 * tests pair a payment with the record it belongs to.
 */
#include "ui/ui_dux.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "core/board_hints.hpp"
#include "core/daily_record_store.hpp"
#include "core/level_in_progress.hpp"
#include "game_store_fixture.hpp"
#include "support/log_capture.hpp"
#include "ui/animal_reducer.hpp"
#include "ui/gift_progress.hpp"
#include "ui/hat_reducer.hpp"
#include "ui/ledger_reducer.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/settings_reducer.hpp"
#include "ui/wallet_reducer.hpp"

using namespace pinlock;

namespace {

class UIDuxTest : public ui_test::GameStoreTest {};

}  // namespace

// The save is fresh, so these are the defaults; hat9 counts as owned though nothing was bought.
TEST_F(UIDuxTest, AFirstStartHasNoCoinsWearsAndOwnsHat9AndHasNoAnimal) {
  const auto state = UIDux::State();
  EXPECT_EQ(state->panel->type(), Panel::Type::hud);
  EXPECT_EQ(state->panel->back(), nullptr);
  EXPECT_EQ(state->panel->lastPanelType(), Panel::Type::None);
  EXPECT_EQ(state->coins()->amount(), 0);
  EXPECT_EQ(state->coins()->currency(), "coins");
  EXPECT_EQ(state->hat, Hat::hat9);
  EXPECT_TRUE(HatDB::IsBuy(Hat::hat9));
  EXPECT_FALSE(HatDB::IsBuy(Hat::hat3Crown));
  EXPECT_EQ(state->animal, AnimalId::none);
  EXPECT_EQ(state->gift, AnimalId::none);
  for (AnimalId id : ALL_ANIMALS) EXPECT_FALSE(AnimalDB::IsBuy(id)) << MemberName(id);
}

TEST_F(UIDuxTest, TheStoreHoldsTheSixReducersInOrder) {
  const auto reducers = UIDux::Reducers();
  ASSERT_EQ(reducers.size(), 6u);
  // typeid on the dereferenced pointer gives the reducer's dynamic type, so a swapped or replaced
  // reducer fails at its own place.
  EXPECT_EQ(typeid(*reducers[0]), typeid(PanelReducer::Reducer));
  EXPECT_EQ(typeid(*reducers[1]), typeid(SettingsReducer::Reducer));
  EXPECT_EQ(typeid(*reducers[2]), typeid(HatReducer::Reducer));
  EXPECT_EQ(typeid(*reducers[3]), typeid(AnimalReducer::Reducer));
  EXPECT_EQ(typeid(*reducers[4]), typeid(WalletReducer::Reducer<UIState>));
  EXPECT_EQ(typeid(*reducers[5]), typeid(LedgerReducer::Reducer));
  EXPECT_EQ(&UIDux::Store(), &UIDux::Store());
  EXPECT_EQ(UIDux::StoreObject().StateType(), typeid(UIState));
}

TEST_F(UIDuxTest, TheFirstStateReadsWhatIsStored) {
  UserDB::Engine& db = UserDB::Instance()->db();
  DAInt(db, "coins", 0).Set(40);
  // The hat and the animal are marked as owned, or the first state would drop them as it does in
  // the next test.
  HatDB::FlagBuy(Hat::hat3Crown);
  AnimalDB::FlagBuy(AnimalId::owl);
  DAObject<Hat>(db, "hatactive", Hat::hat9).Set(Hat::hat3Crown);
  DAObject<AnimalId>(db, "animalActive", AnimalId::none).Set(AnimalId::owl);
  DAObject<GiftProgressData>(db, "progression", {}).Set(GiftProgressData{3, 0, AnimalId::pig});
  EXPECT_EQ(UIDux::State()->coins()->amount(), 40);  // the store is made now, on first access
  EXPECT_EQ(UIDux::State()->hat, Hat::hat3Crown);
  EXPECT_EQ(UIDux::State()->animal, AnimalId::owl);
  EXPECT_EQ(UIDux::State()->gift, AnimalId::pig) << "a due gift stays on offer";
}

TEST_F(UIDuxTest, WhatTheFirstStateCannotHoldFallsBackAndTheSaveIsRepaired) {
  UserDB::Engine& db = UserDB::Instance()->db();
  DAInt(db, "coins", 0).Set(-40);
  DAObject<Hat>(db, "hatactive", Hat::hat9).Set(Hat::hat3Crown);  // never bought
  DAObject<AnimalId>(db, "animalActive", AnimalId::none).Set(AnimalId::owl);
  testing_support::LogCapture log;
  EXPECT_EQ(UIDux::State()->coins()->amount(), 0);
  EXPECT_EQ(UIDux::State()->hat, Hat::hat9);
  EXPECT_EQ(UIDux::State()->animal, AnimalId::none);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "hat3Crown is not owned"));
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "owl is not owned"));
  // Read back with a fallback other than the expected value, so hat9, and none below, can only
  // come from the save itself.
  EXPECT_EQ(DAObject<Hat>(db, "hatactive", Hat::hat0None).Value(), Hat::hat9);
  EXPECT_EQ(DAObject<AnimalId>(db, "animalActive", AnimalId::pig).Value(), AnimalId::none);
}

TEST_F(UIDuxTest, CloneIsAShallowCopyOfTheSixValues) {
  // A gift other than the default none, so a copy that missed the field would show.
  UIDux::Dispatch(AnimalReducer::ActionCreator::SetGift(AnimalId::pig));
  const auto state = UIDux::State();
  const auto copy = state->Clone();
  EXPECT_NE(copy.get(), state.get());
  // The panel, the settings and the coins are compared as pointers: the copy shares them with its
  // source.
  EXPECT_EQ(copy->panel, state->panel);
  EXPECT_EQ(copy->settings, state->settings);
  EXPECT_EQ(copy->coins(), state->coins());
  EXPECT_EQ(copy->hat, state->hat);
  EXPECT_EQ(copy->animal, state->animal);
  EXPECT_EQ(copy->gift, AnimalId::pig);
}

TEST_F(UIDuxTest, SeveralDispatchesInOneFrameGiveOnePublicationOfTheFinalState) {
  std::vector<UIDux::StoreType::Published> seen;
  // Subscribing hands over no earlier state, as the single entry already has the 5 coins. The
  // frames of Step(3) without a new dispatch publish nothing either.
  auto sub = UIDux::Subject().Subscribe([&](const auto& s) { seen.push_back(s); });
  UIDux::Dispatch(WalletReducer::ActionCreator::Add(5, WalletReducer::UnpackCoins));
  UIDux::Dispatch(HatReducer::ActionCreator::Use(Hat::hat2Bunny));
  UIDux::Dispatch(PanelReducer::ActionCreator::OpenPanel(Panel::Type::shop, false));
  Step(3);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]->coins()->amount(), 5);
  EXPECT_EQ(seen[0]->hat, Hat::hat2Bunny);
  EXPECT_EQ(seen[0]->panel->type(), Panel::Type::shop);
}

TEST_F(UIDuxTest, HatUseIsWornAndStoredAndUsingTheWornHatWritesItAgain) {
  UIDux::Dispatch(HatReducer::ActionCreator::Use(Hat::hat9));
  EXPECT_EQ(UIDux::State()->hat, Hat::hat9);
  EXPECT_EQ(HatReducer::m_daoActive().Export(), "9");
  // Owned first, because a new run keeps the stored hat only if it is owned.
  HatDB::FlagBuy(Hat::hat4FlowerCrown);
  UIDux::Dispatch(HatReducer::ActionCreator::Use(Hat::hat4FlowerCrown));
  Restart();
  EXPECT_EQ(UIDux::State()->hat, Hat::hat4FlowerCrown);
}

TEST_F(UIDuxTest, HatUnlockChangesNothing) {
  // Unlike the animals' unlock in the next test, this neither wears the hat nor marks it as owned.
  UIDux::Dispatch(HatReducer::Action(HatReducer::ActionType::unlock, Hat::hat3Crown));
  EXPECT_EQ(UIDux::State()->hat, Hat::hat9);
  EXPECT_FALSE(HatDB::IsBuy(Hat::hat3Crown));
}

TEST_F(UIDuxTest, AnimalUnlockMakesItActiveAndOwnedInOneDispatchAndUseOnlyActive) {
  UIDux::Dispatch(AnimalReducer::ActionCreator::Unlock(AnimalId::parrot));
  EXPECT_EQ(UIDux::State()->animal, AnimalId::parrot);
  EXPECT_TRUE(AnimalDB::IsBuy(AnimalId::parrot));
  // Use() does not ask for ownership. The zebra replaces the parrot as the active animal without
  // being owned, so the next run drops it and starts with none, not with the parrot.
  UIDux::Dispatch(AnimalReducer::ActionCreator::Use(AnimalId::zebra));
  EXPECT_EQ(UIDux::State()->animal, AnimalId::zebra);
  EXPECT_FALSE(AnimalDB::IsBuy(AnimalId::zebra));
  // Dropping an animal that is not owned logs an error, which would fail the test without a
  // capture.
  testing_support::LogCapture log;
  Restart();
  EXPECT_EQ(UIDux::State()->animal, AnimalId::none) << "an animal never owned does not come along";
  EXPECT_TRUE(AnimalDB::IsBuy(AnimalId::parrot));
}

TEST_F(UIDuxTest, TheGiftIsKeptInMemoryOnlyAndSetGiftNoneClearsIt) {
  UIDux::Dispatch(AnimalReducer::ActionCreator::SetGift(AnimalId::sheep));
  EXPECT_EQ(UIDux::State()->gift, AnimalId::sheep);
  EXPECT_EQ(UIDux::State()->animal, AnimalId::none);
  UIDux::Dispatch(AnimalReducer::ActionCreator::SetGift(AnimalId::none));
  EXPECT_EQ(UIDux::State()->gift, AnimalId::none);
  // Set again so that the restart has something to lose; with no gift due in the save, the new run
  // starts without one.
  UIDux::Dispatch(AnimalReducer::ActionCreator::SetGift(AnimalId::sheep));
  Restart();
  EXPECT_EQ(UIDux::State()->gift, AnimalId::none);
}

TEST_F(UIDuxTest, AStoredHatOrAnimalOutsideTheCollectionFallsBackToTheDefault) {
  UserDB::Engine& db = UserDB::Instance()->db();
  // The casts store raw numbers outside the collection, 57 and -3, and the log messages below name
  // them by number.
  DAObject<Hat>(db, "hatactive", Hat::hat9).Set(static_cast<Hat>(57));
  DAObject<AnimalId>(db, "animalActive", AnimalId::none).Set(static_cast<AnimalId>(-3));
  testing_support::LogCapture log;
  EXPECT_EQ(UIDux::State()->hat, Hat::hat9);
  EXPECT_EQ(UIDux::State()->animal, AnimalId::none);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "stored hat 57"));
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "stored animal -3"));
}

TEST(UIDuxWithoutScene, UsingTheStoreWithoutAUIDuxIsAnError) {
  // A world alone is not enough: without a UIDux component in it, both reaching the store and
  // dispatching throw.
  engine::World world;
  EXPECT_THROW((void)UIDux::Store(), std::logic_error);
  EXPECT_THROW(UIDux::Dispatch(PanelReducer::ActionCreator::closePanel()), std::logic_error);
}

TEST_F(UIDuxTest, AHintIsPaidOnceWithTheRecordThatHoldsItInOneWrite) {
  const std::vector<std::int32_t> code = {3, 1, 2};
  UIDux::Dispatch(WalletReducer::ActionCreator::Add(50, &WalletReducer::UnpackCoins));
  // Holds the board's number, a check made from its code, and the cells hinted so far.
  const BoardHints first{7, CodeCheck(code), {0}};
  UIDux::Dispatch(LedgerReducer::ActionCreator::BuyHint(40, first));
  EXPECT_EQ(WalletReducer::StoredCoins(), 10);
  EXPECT_EQ(LoadBoardHints(UserDB::Instance()->db()), first);

  // The same purchase again, after a restart too, is the hint already held: nothing is charged.
  Restart();
  UIDux::Dispatch(LedgerReducer::ActionCreator::BuyHint(40, first));
  EXPECT_EQ(UIDux::State()->coins()->amount(), 10);
  // A second hint the wallet cannot pay changes nothing; a watched video pays for it.
  const BoardHints second{7, CodeCheck(code), {0, 1}};
  // The price of 40 exceeds the 10 coins left of the 50, so the record stays at the first hint; at
  // price 0 the same record goes in.
  UIDux::Dispatch(LedgerReducer::ActionCreator::BuyHint(40, second));
  EXPECT_EQ(LoadBoardHints(UserDB::Instance()->db()), first);
  UIDux::Dispatch(LedgerReducer::ActionCreator::BuyHint(0, second));
  EXPECT_EQ(LoadBoardHints(UserDB::Instance()->db()), second);
  EXPECT_EQ(WalletReducer::StoredCoins(), 10);
  // Another board's first hint replaces the record.
  const BoardHints other{8, CodeCheck(code), {2}};
  UIDux::Dispatch(LedgerReducer::ActionCreator::BuyHint(0, other));
  EXPECT_EQ(LoadBoardHints(UserDB::Instance()->db()), other);
  // The record answers only for its own board and code: another number, or the same number with 3
  // 1 1 in place of 3 1 2, gives no cells.
  EXPECT_EQ(other.CellsFor(8, code).size(), 1u);
  EXPECT_TRUE(other.CellsFor(7, code).empty());
  EXPECT_TRUE(other.CellsFor(8, std::vector<std::int32_t>{3, 1, 1}).empty());
}

TEST_F(UIDuxTest, ADailyWinPaysItsCoinsWithTheRecordThatCountsItInOneWrite) {
  const DailyDate day = ParseDailyDate("2027-01-02").value();
  DailyRecord record;
  // Record() changes this local copy only; the dispatch below stores it along with the 30 coins.
  ASSERT_EQ(record.Record(day, 4), DailyEntry::recorded);
  UIDux::Dispatch(LedgerReducer::ActionCreator::DailyWin(30, record));
  EXPECT_EQ(WalletReducer::StoredCoins(), 30);
  EXPECT_EQ(LoadDailyRecord(UserDB::Instance()->db()), record);

  // The kept record refuses the same day again, so a second open of the daily never pays twice.
  Restart();
  DailyRecord again = LoadDailyRecord(UserDB::Instance()->db());
  // The refusal comes from the record, not from the ledger, which is not asked again here, so a
  // caller has to look at this answer before paying.
  EXPECT_EQ(again.Record(day, 4), DailyEntry::alreadyPlayed);
  EXPECT_EQ(UIDux::State()->coins()->amount(), 30);
}
