/*
 * Drives the UI store through opening and closing panels and checks the chain of records this
 * builds. An open puts a new record in front, holding a shared pointer to the one it replaced; a
 * close steps back along that pointer. The live state changes during the dispatch, while
 * subscribers hear of it at the next Step(). The tests on plain Panel objects build records by
 * hand, without a world, to check payload lookup, Clone() and the release of long chains.
 */
#include "ui/panel.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game_store_fixture.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/ui_dux.hpp"

using namespace pinlock;
using Type = Panel::Type;

namespace {

// Paired with OtherPayload below, so that a lookup can be tried with the stored type and with a
// different type that shares its base.
struct ShopPayload final : IPanelPayload {
  int tab = 1;
};
struct OtherPayload final : IPanelPayload {};

class PanelReducerTest : public ui_test::GameStoreTest {
 protected:
  // The false is the caller's wish not to store a back link; the action stores one anyway, as a
  // test below checks.
  static void Open(Type t) { UIDux::Dispatch(PanelReducer::ActionCreator::OpenPanel(t, false)); }
  static void Close() { UIDux::Dispatch(PanelReducer::ActionCreator::closePanel()); }
  // Reads the live state, so no Step() is needed after a dispatch. The returned pointer shares
  // ownership: a record kept by a test stays alive and can be compared by identity later.
  static PanelPtr Current() { return UIDux::State()->panel; }
};

}  // namespace

TEST_F(PanelReducerTest, OpensRecordTheirBackLinksAndClosesWalkBackToNone) {
  const PanelPtr hud = Current();
  ASSERT_EQ(hud->type(), Type::hud);
  EXPECT_EQ(hud->back(), nullptr);
  EXPECT_EQ(hud->lastPanelType(), Type::None);

  Open(Type::shop);
  const PanelPtr shop = Current();
  EXPECT_EQ(shop->type(), Type::shop);
  EXPECT_EQ(shop->back(), hud);
  EXPECT_EQ(shop->lastPanelType(), Type::hud);

  Open(Type::settings);
  EXPECT_EQ(Current()->type(), Type::settings);
  EXPECT_EQ(Current()->back(), shop);
  EXPECT_EQ(Current()->lastPanelType(), Type::shop);

  Close();
  EXPECT_EQ(Current(), shop);  // the very record, its own links unchanged
  EXPECT_EQ(shop->back(), hud);
  EXPECT_EQ(shop->lastPanelType(), Type::hud);
  Close();
  EXPECT_EQ(Current(), hud);
  // The hud record has no back link, so this close has nothing to return to and yields a None
  // panel.
  Close();
  EXPECT_EQ(Current()->type(), Type::None);
  EXPECT_EQ(Current()->back(), nullptr);
  EXPECT_EQ(Current()->lastPanelType(), Type::None);
}

TEST_F(PanelReducerTest, OpenAlwaysRecordsTheBackLinkWhateverTheCallerPasses) {
  const auto action = PanelReducer::ActionCreator::OpenPanel(Type::shop, false);
  EXPECT_TRUE(action.storeBack);
  EXPECT_EQ(action.payload, nullptr);
  const PanelPtr before = Current();
  Open(Type::shop);
  Close();
  EXPECT_EQ(Current(), before);
}

TEST_F(PanelReducerTest, ClosingTheFirstPanelGivesANonePanel) {
  Close();
  EXPECT_EQ(Current()->type(), Type::None);
  Close();  // again from None: still None, a new record
  EXPECT_EQ(Current()->type(), Type::None);
}

// An open does not compare types, so two success records now lie in the chain and one close would
// land on success again.
TEST_F(PanelReducerTest, OpeningTheOpenTypeAgainMakesANewRecordBackedByThePreviousOne) {
  Open(Type::success);
  const PanelPtr first = Current();
  Open(Type::success);
  EXPECT_NE(Current(), first);
  EXPECT_EQ(Current()->type(), Type::success);
  EXPECT_EQ(Current()->back(), first);
  EXPECT_EQ(Current()->lastPanelType(), Type::success);
}

TEST_F(PanelReducerTest, AnOpenIsPublishedOnceAtTheNextFrameAsACopySharingThePanel) {
  std::vector<UIDux::StoreType::Published> seen;
  auto sub = UIDux::Subject().Subscribe([&](const auto& s) { seen.push_back(s); });
  Open(Type::shop);
  Open(Type::settings);
  EXPECT_TRUE(seen.empty());
  Step();
  ASSERT_EQ(seen.size(), 1u);
  // Subscribers get a state object other than the live one, but both point at the same panel
  // record. Two opens within a frame gave one publication, with the newest state.
  EXPECT_NE(seen[0].get(), UIDux::State().get());
  EXPECT_EQ(seen[0]->panel, UIDux::State()->panel);
  Step();
  EXPECT_EQ(seen.size(), 1u);
}

TEST(Panel, GetPayloadGivesThePayloadOnlyAsItsOwnType) {
  auto payload = std::make_shared<const ShopPayload>();
  const Panel withPayload(Type::shop, nullptr, payload, Type::hud);
  EXPECT_EQ(withPayload.GetPayload<ShopPayload>(), payload);
  EXPECT_EQ(withPayload.GetPayload<OtherPayload>(), nullptr);
  const Panel without(Type::shop, nullptr, nullptr, Type::hud);
  EXPECT_EQ(without.GetPayload<ShopPayload>(), nullptr);
}

// The copy shares the back record itself. Its last type falls to None although that record is a
// hud, so the two must not be derived from each other.
TEST(Panel, CloneKeepsTypeAndBackAndDropsPayloadAndLastType) {
  auto back = std::make_shared<const Panel>(Type::hud, nullptr, nullptr, Type::None);
  const Panel shop(Type::shop, back, std::make_shared<const ShopPayload>(), Type::hud);
  const PanelPtr copy = shop.Clone();
  EXPECT_EQ(copy->type(), Type::shop);
  EXPECT_EQ(copy->back(), back);
  EXPECT_EQ(copy->GetPayload<ShopPayload>(), nullptr);
  EXPECT_EQ(copy->lastPanelType(), Type::None);
}

// One record per opened panel for the life of the store: a long session must not overflow the
// stack when the chain is released.
TEST(Panel, AMillionRecordChainIsReleasedWithoutDeepeningTheStack) {
  PanelPtr head = std::make_shared<const Panel>(Type::hud, nullptr, nullptr, Type::None);
  // A weak pointer to the bottom record tells whether the release got all the way down without
  // keeping the record alive.
  std::weak_ptr<const Panel> first = head;
  for (int i = 0; i < 1'000'000; ++i) {
    // The arguments read head before the assignment replaces it, so link and last type both come
    // from the previous record.
    head = std::make_shared<const Panel>(i % 2 == 0 ? Type::shop : Type::hud, head, nullptr, head->type());
  }
  head.reset();
  EXPECT_TRUE(first.expired());
}

TEST(Panel, ReleasingAChainStopsAtARecordSomeoneElseStillHolds) {
  PanelPtr head = std::make_shared<const Panel>(Type::hud, nullptr, nullptr, Type::None);
  const std::weak_ptr<const Panel> root = head;
  PanelPtr held;
  for (int i = 0; i < 1000; ++i) {
    head = std::make_shared<const Panel>(Type::shop, head, nullptr, Type::hud);
    if (i == 500) held = head;
  }
  // Frees the 499 records made at i = 501 to 999 and stops there, since held still owns the one
  // made at i = 500 and, through it, the rest.
  head.reset();
  ASSERT_FALSE(root.expired());
  int length = 0;
  for (const Panel* p = held.get(); p != nullptr; p = p->back().get()) ++length;
  EXPECT_EQ(length, 502);  // the held record, the 500 below it and the first hud
  held.reset();
  EXPECT_TRUE(root.expired());
}

TEST_F(PanelReducerTest, AStoreThatOpenedManyPanelsIsDestroyedWithTheScene) {
  for (int i = 0; i < 200'000; ++i) Open(i % 2 == 0 ? Type::success : Type::hud);
  // Has to be weak: a shared copy would keep the record alive past the world and fail the check.
  std::weak_ptr<const Panel> last = UIDux::State()->panel;
  world.reset();
  EXPECT_TRUE(last.expired());
}

TEST_F(PanelReducerTest, ALongSessionKeepsOnlyTheNewestBackLinks) {
  const std::weak_ptr<const Panel> first = Current();
  for (std::size_t i = 0; i < PanelReducer::kKeptBackLinks; ++i) Open(i % 2 == 0 ? Type::success : Type::hud);
  ASSERT_FALSE(first.expired()) << "still within reach of a close";
  // With a limit of 3, for example, three opens leave the first record as the third link behind
  // the open panel; the fourth open pushes it out and the count stays at 3.
  Open(Type::success);
  EXPECT_TRUE(first.expired());
  std::size_t links = 0;
  for (const Panel* p = Current()->back().get(); p != nullptr; p = p->back().get()) ++links;
  EXPECT_EQ(links, PanelReducer::kKeptBackLinks);
  // One close per link arrives at the oldest kept record, whose own link is empty, so the close
  // after that gives None.
  for (std::size_t i = 0; i < links; ++i) Close();
  EXPECT_EQ(Current()->back(), nullptr);
  Close();
  EXPECT_EQ(Current()->type(), Type::None);
}

TEST(PanelType, MemberNamesAndNumbersAreTheStoredOnes) {
  EXPECT_EQ(MemberName(Type::None), "None");
  EXPECT_EQ(MemberName(Type::settings), "settings");
  EXPECT_EQ(static_cast<int>(Type::gift), 5);
  // A value without a member name comes back as its digits.
  EXPECT_EQ(MemberName(static_cast<Type>(42)), "42");
}
