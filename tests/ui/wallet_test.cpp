/*
 * Checks the wallet at three levels: its arithmetic on plain records, the reducer acting on the UI
 * store with the player database behind it, and the same reducer on an unrelated state type. The
 * store tests dispatch an action, then compare the state, the stored number and, in some, what a
 * subscriber received. State and storage change during the dispatch, while subscribers hear of it
 * at the next Step, so the order of Dispatch, Step and Restart matters.
 */
#include "ui/wallet.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game_store_fixture.hpp"
#include "support/log_capture.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

using namespace pinlock;

TEST(Wallet, ArithmeticKeepsTheCurrencyAndNeverGoesBelowZero) {
  const WalletPtr ten = Wallet::Make(10, "coins");
  struct Case {
    const char* name;
    WalletPtr result;
    std::int32_t amount;
    bool sameRecord;
  };
  // A negative amount counts as 0 before an add, so -8 plus 5 gives 5, not -3. A negative add
  // changes no amount but still yields a new record, and a sum past the int32 maximum stops at
  // that maximum instead of wrapping.
  const std::vector<Case> cases = {
      {"spend more than held", ten->spend(25), 10, true},
      {"spend all", ten->spend(10), 0, false},
      {"spend some", ten->spend(3), 7, false},
      {"negative add", ten->add(-5), 10, false},
      {"add", ten->add(15), 25, false},
      {"add to a negative amount", Wallet::Make(-8, "coins")->add(5), 5, false},
      {"negative add to a negative amount", Wallet::Make(-8, "coins")->add(-1), 0, false},
      {"add past the bound", Wallet::Make(std::numeric_limits<std::int32_t>::max() - 1, "coins")->add(10),
       std::numeric_limits<std::int32_t>::max(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result->amount(), c.amount) << c.name;
    EXPECT_EQ(c.result->currency(), "coins") << c.name;
    if (c.sameRecord) {
      // Compares the pointers, not the amounts: "negative add" also ends at 10, yet must be a
      // different record from ten.
      EXPECT_EQ(c.result, ten) << c.name;
    } else {
      EXPECT_NE(c.result, ten) << c.name;
    }
  }
  EXPECT_EQ(ten->amount(), 10);
  EXPECT_TRUE(ten->isSufficientFund(10));
  EXPECT_FALSE(ten->isSufficientFund(11));
}

namespace {

class WalletReducerTest : public ui_test::GameStoreTest {
 protected:
  // The -1 matches no amount expected here, so a missing entry cannot pass for a stored 0.
  static std::int32_t StoredCoins() { return DAInt(UserDB::Instance()->db(), "coins", -1).Value(); }
};

}  // namespace

TEST_F(WalletReducerTest, AnAddIsStoredBeforeTheNextPublication) {
  EXPECT_EQ(UIDux::State()->coins()->amount(), 0);
  std::vector<std::int32_t> storedWhenPublished;
  auto sub = UIDux::Subject().Subscribe([&](const auto& s) {
    // Reads the database inside the callback, which shows that the write came before the
    // publication and not merely before the end of the test.
    storedWhenPublished.push_back(StoredCoins());
    EXPECT_EQ(s->coins()->amount(), 25);
  });
  UIDux::Dispatch(WalletReducer::ActionCreator::Add(25, WalletReducer::UnpackCoins));
  EXPECT_EQ(StoredCoins(), 25);
  EXPECT_TRUE(storedWhenPublished.empty());
  Step();
  EXPECT_EQ(storedWhenPublished, std::vector<std::int32_t>{25});
  Restart();
  EXPECT_EQ(UIDux::State()->coins()->amount(), 25);
  EXPECT_EQ(UIDux::State()->coins()->currency(), "coins");
}

TEST_F(WalletReducerTest, EachChangeIsWrittenOnceAndARefusedSpendNotAtAll) {
  const auto& db = UserDB::Instance()->db();
  struct Case {
    const char* name;
    WalletReducer::Action action;
    std::int32_t writes;
  };
  // The cases share one store and depend on their order: 0 + 40 = 40, 40 - 15 = 25, then 500 is
  // refused and 25 stays.
  const std::vector<Case> cases = {
      {"add", WalletReducer::ActionCreator::Add(40, WalletReducer::UnpackCoins), 1},
      {"spend", WalletReducer::ActionCreator::Spend(15, WalletReducer::UnpackCoins), 1},
      {"refused spend", WalletReducer::ActionCreator::Spend(500, WalletReducer::UnpackCoins), 0},
  };
  for (const Case& c : cases) {
    // The database's version is used as a write counter, so only its difference across one
    // dispatch matters.
    const std::int32_t before = db.versionId();
    UIDux::Dispatch(c.action);
    EXPECT_EQ(db.versionId() - before, c.writes) << c.name;
  }
  EXPECT_EQ(StoredCoins(), 25);
}

TEST_F(WalletReducerTest, AFailedSpendKeepsTheSameRecordAndStoresTheUnchangedAmount) {
  UIDux::Dispatch(WalletReducer::ActionCreator::Add(10, WalletReducer::UnpackCoins));
  const WalletPtr before = UIDux::State()->coins();
  UIDux::Dispatch(WalletReducer::ActionCreator::Spend(25, WalletReducer::UnpackCoins));
  EXPECT_EQ(UIDux::State()->coins(), before);
  EXPECT_EQ(StoredCoins(), 10);
  UIDux::Dispatch(WalletReducer::ActionCreator::Spend(10, WalletReducer::UnpackCoins));
  EXPECT_EQ(UIDux::State()->coins()->amount(), 0);
  EXPECT_EQ(StoredCoins(), 0);
}

TEST_F(WalletReducerTest, ANewWalletRecordLeavesPublishedCopiesAlone) {
  UIDux::Dispatch(WalletReducer::ActionCreator::Add(10, WalletReducer::UnpackCoins));
  UIDux::StoreType::Published published;
  // The subscriber keeps the state it was given. The second add is not followed by a Step, so this
  // copy must still read 10 while the store reads 15.
  auto sub = UIDux::Subject().Subscribe([&](const auto& s) { published = s; });
  Step();
  UIDux::Dispatch(WalletReducer::ActionCreator::Add(5, WalletReducer::UnpackCoins));
  EXPECT_EQ(published->coins()->amount(), 10);
  EXPECT_EQ(UIDux::State()->coins()->amount(), 15);
}

TEST_F(WalletReducerTest, RefreshFromStorageReloadsTheStoredAmount) {
  EXPECT_EQ(UIDux::State()->coins()->amount(), 0);
  // Writes past the store, so the state stays at 0 until the refresh action reads storage again.
  DAInt(UserDB::Instance()->db(), "coins", 0).Set(70);
  EXPECT_EQ(UIDux::State()->coins()->amount(), 0);  // read once, when the store was made
  UIDux::Dispatch(WalletReducer::ActionCreator::RefreshFromStorage(WalletReducer::UnpackCoins));
  EXPECT_EQ(UIDux::State()->coins()->amount(), 70);
  EXPECT_EQ(UIDux::State()->coins()->currency(), "coins");
}

TEST_F(WalletReducerTest, AnUnreadableStoredAmountStartsAtZero) {
  UserDB::Instance()->db().SetRawString("coins", "lots", DataType::Integer);
  // Capturing starts before the restart because the bad text is read while the store is rebuilt;
  // exactly one error is expected from that.
  testing_support::LogCapture log;
  Restart();
  EXPECT_EQ(UIDux::State()->coins()->amount(), 0);
  EXPECT_EQ(log.Count(engine::Severity::Error), 1u);
}

namespace {

// Any state with a wallet can use the reducer.
struct PurseState final : IStateWallet {
  WalletPtr purse = Wallet::Make(3, "gems");
  const WalletPtr& coins() const override { return purse; }
  void SetCoins(WalletPtr c) override { purse = std::move(c); }
  // Copies the pointer, not the wallet, so a clone shares the record until SetCoins replaces it in
  // one of them.
  std::shared_ptr<PurseState> Clone() const { return std::make_shared<PurseState>(*this); }
};

}  // namespace

TEST(WalletReducer, WorksOnAnyStateThroughTheUnpackFunctionOfTheAction) {
  std::vector<std::unique_ptr<engine::IReducer<PurseState>>> reducers;
  reducers.push_back(std::make_unique<WalletReducer::Reducer<PurseState>>());
  engine::Store<PurseState> store(std::make_shared<PurseState>(), std::move(reducers));
  int calls = 0;
  // Ignores the supplied wallet change and adds 4 itself, so 3 becomes 7 although the action says
  // 100. The reducer therefore leaves the change entirely to the unpack function.
  WalletReducer::UnpackState unpack = [&](IStateWallet& s, const WalletReducer::ApplyOnWallet&) {
    ++calls;
    s.SetCoins(s.coins()->add(4));  // this state keeps its wallet without storage
  };
  store.Dispatch(WalletReducer::ActionCreator::Add(100, unpack));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(store.State()->purse->amount(), 7);
  EXPECT_EQ(store.State()->purse->currency(), "gems");
}
