/*
 * Runs the shop from the press of the unlock button to the worn hat on a stepped clock. The shop
 * shows one tab's cells and reports its locked and owned counts, from which the button sets its
 * price and whether it can be pressed. A press picks the hat, takes the coins and records
 * ownership at once; the hopping highlight that follows only leads up to a settled result.
 * Ownership lives in the databases and the worn hat in the UI state, so the tests set these up
 * before BuildShop.
 */
#include "collection_views/shop.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "collection_views/hat_shop_random_unlock.hpp"
#include "collection_views/shop_controller.hpp"
#include "collection_views/shop_item.hpp"
#include "collection_views/shop_random_unlock_controller.hpp"
#include "collection_views/shop_tab.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "support/log_capture.hpp"
#include "ui/animal_reducer.hpp"
#include "ui/hat_reducer.hpp"
#include "views_fixture.hpp"

namespace {

using pinlock::Hat;
using pinlock::ShopItem;
using pinlock::ShopItemData;

// Three distinct colours, so that a cell's look alone tells whether it is highlighted, selected or
// neither.
const engine::Color kHighlight{1.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kSelected{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kNormal{0.5f, 0.5f, 0.5f, 1.0f};

// A shop wired as the scene wires it: the update event reaches the button, the button starts the
// unlock, the unlock makes the button pressable again.
class ShopTest : public views_test::ViewsTest {
 protected:
  // The price is the entry at the number of owned hats, and the last entry serves for any higher
  // number: one owned hat gives prices[1], 200, and five give 300.
  void BuildShop(std::vector<std::int32_t> prices = {100, 200, 300}) {
    engine::GameObject& root = scene->CreateObject("Shop");
    // Inactive until everything is wired, so that the first update, sent once the shop goes live,
    // finds both the button and the recorder below listening.
    root.SetActive(false);
    shop = &root.AddComponent<pinlock::Shop>();
    for (std::int32_t t = 0; t < 2; ++t) {
      engine::GameObject& tab = root.CreateChild("Tab");
      tab.AddComponent<engine::Button>();
      auto& shopTab = tab.AddComponent<pinlock::ShopTab>();
      shopTab.index = t;
      shopTab.m_selected = &tab.CreateChild("Selected");
      shopTab.m_default = &tab.CreateChild("Default");
      shop->m_tabs.push_back(&shopTab);
    }
    shop->m_target = &root.CreateChild("Grid");
    shop->m_template = [](engine::GameObject& parent, std::int32_t) -> ShopItem& {
      engine::GameObject& cell = parent.CreateChild("Cell");
      auto& item = cell.AddComponent<ShopItem>();
      item.m_image = &cell.AddComponent<engine::Image>();
      item.m_unselected = kNormal;
      item.m_selected = kSelected;
      item.m_hightlight = kHighlight;
      return item;
    };
    engine::GameObject& buttonObject = root.CreateChild("RandomUnlock");
    button = &buttonObject.AddComponent<engine::Button>();
    unlock = &buttonObject.AddComponent<pinlock::HatShopRandomUnlock>();
    unlock->m_price = std::move(prices);
    unlock->m_textPrice = &buttonObject.AddComponent<engine::Text>();
    controller = &root.AddComponent<pinlock::ShopController>();
    controller->m_shop = shop;
    unlocker = &root.AddComponent<pinlock::ShopRandomUnlockController>();
    unlocker->m_shop = shop;
    unlocker->m_controller = controller;
    // Passed on to the button first and then kept, so a test can compare the counts with what the
    // button made of them.
    shop->m_onUpdate.push_back([this](std::int32_t t, std::int32_t l, std::int32_t u) {
      unlock->OnUpdate(t, l, u);
      updates.push_back({t, l, u});
    });
    unlock->m_onUnlock.AddListener([this] { unlocker->Unlock(unlock->currentPrice()); });
    unlocker->m_onUnlocked.AddListener([this] { unlock->Reactive(); });
    root.SetActive(true);
    Step();
  }

  // Leaves the first `locked` unowned hats of ALL_HATS locked and buys the rest. Hats already
  // owned are skipped without being counted, so 3 leaves three to unlock whatever was owned
  // before, and 0 leaves none.
  static void OwnAllHatsBut(std::size_t locked) {
    std::size_t left = 0;
    for (const Hat hat : pinlock::ALL_HATS) {
      if (hat == Hat::hat0None || pinlock::HatDB::IsBuy(hat)) continue;
      if (left++ < locked) continue;
      pinlock::HatDB::FlagBuy(hat);
    }
  }

  // Ask again after each change instead of keeping the pointers, since a rebuild may replace the
  // cells.
  [[nodiscard]] std::vector<ShopItem*> Cells() const { return shop->displayItems(); }
  [[nodiscard]] std::vector<ShopItem*> Highlighted() const {
    std::vector<ShopItem*> lit;
    for (ShopItem* c : Cells()) {
      if (c->m_image->color == kHighlight) lit.push_back(c);
    }
    return lit;
  }
  // Counts the shown tab only, and by the data's flag instead of the colour, which the highlight
  // can cover.
  [[nodiscard]] std::size_t SelectedCount() const {
    const auto cells = Cells();
    return static_cast<std::size_t>(
        std::count_if(cells.begin(), cells.end(), [](ShopItem* c) { return c->data().m_isSelected; }));
  }

  struct Update {
    std::int32_t tab, locked, unlocked;
  };
  pinlock::Shop* shop = nullptr;
  engine::Button* button = nullptr;
  pinlock::HatShopRandomUnlock* unlock = nullptr;
  pinlock::ShopController* controller = nullptr;
  pinlock::ShopRandomUnlockController* unlocker = nullptr;
  // Nothing empties this between two BuildShop calls, so read the last entry or clear it first.
  std::vector<Update> updates;
};

TEST_F(ShopTest, PriceFollowsTheOwnedHatsOfTheShownTab) {
  struct Case {
    std::size_t extraOwned;
    std::string price;
  };
  // A first start owns hat9 only ("no hat" is nothing one owns); the last price holds past the table.
  for (const Case& c : {Case{0, "200"}, Case{4, "300"}}) {
    Restart();
    // Begins at index 1. The four hats taken must not include hat9, or the count of five owned
    // checked below would not come out.
    for (std::size_t k = 0; k < c.extraOwned; ++k) pinlock::HatDB::FlagBuy(pinlock::ALL_HATS[1 + k]);
    BuildShop();
    EXPECT_EQ(unlock->m_textPrice->text, c.price + " <sprite index=1>") << c.extraOwned + 1 << " owned";
    EXPECT_EQ(updates.back().unlocked, static_cast<std::int32_t>(c.extraOwned + 1));
  }
}

// With three hats locked, the hops come every half second from 0.5 s to 3.0 s, the chosen hat
// lights at 3.5 s, is worn at 3.75 s and the shop is rebuilt at 4.25 s.
TEST_F(ShopTest, RandomUnlockHopsOverTheLockedHatsThenWearsTheChosenOneAndRebuilds) {
  OwnAllHatsBut(3);
  SetCoins(1000);
  BuildShop();
  ASSERT_TRUE(unlock->CanPay());
  const double start = Now();
  button->Click();
  const Hat chosen = unlocker->toUnlock();
  ASSERT_TRUE(pinlock::HatDB::IsBuy(chosen)) << "owned as soon as it is paid";
  // Reading the price after the purchase still gives what was paid: with all but three hats owned
  // it is already the last entry, 300, and one more hat does not change it.
  EXPECT_EQ(Coins(), 1000 - unlock->currentPrice());
  EXPECT_EQ(CallsWith("\"RandomUnlock\"").size(), 2u) << "the spend and the hat";

  // Each hop is a timer made at the start: 2 x 3 hops, then light, wear and rebuild.
  const std::size_t pending = world->timers().Count();
  // Takes a time since the click and steps only what is left of it, so small overshoots of earlier
  // steps do not add up.
  auto stepTo = [&](double t) { StepSeconds(t - (Now() - start)); };
  stepTo(0.49);
  EXPECT_TRUE(Highlighted().empty()) << "the first hop is at 0.5 s";
  stepTo(0.51);
  EXPECT_EQ(world->timers().Count(), pending - 1);
  ASSERT_EQ(Highlighted().size(), 1u);
  EXPECT_TRUE(Highlighted().front()->data().IsUnlockableHat());
  stepTo(2.99);
  // Five hops are done, at 0.5, 1.0, 1.5, 2.0 and 2.5 s; the sixth is due at 3.0 s.
  EXPECT_EQ(world->timers().Count(), pending - 5);
  stepTo(3.01);
  EXPECT_EQ(world->timers().Count(), pending - 6) << "six hops in 3 s";
  ASSERT_EQ(Highlighted().size(), 1u);
  // The hop may be on the chosen hat, which is owned by now. Its cell still reads as locked
  // because the shop has not been rebuilt yet.
  EXPECT_TRUE(Highlighted().front()->data().m_isLock);
  // From here each step ends about 0.01 s past its mark, at 3.51, 3.76 and 4.26 s, so the timer
  // due has fired.
  StepSeconds(3.5 - (Now() - start) + 0.01);
  ASSERT_EQ(Highlighted().size(), 1u);
  EXPECT_EQ(Highlighted().front()->data().hat()->id, chosen) << "lit at 3.5 s";
  EXPECT_NE(pinlock::UIDux::State()->hat, chosen);
  StepSeconds(0.25);
  EXPECT_EQ(pinlock::UIDux::State()->hat, chosen) << "worn at 3.75 s";
  EXPECT_FALSE(unlock->isActive());
  StepSeconds(0.5);
  EXPECT_TRUE(unlock->isActive()) << "rebuilt and pressable again at 4.25 s";
  EXPECT_TRUE(Highlighted().empty());
  const auto cells = Cells();
  const auto worn =
      std::find_if(cells.begin(), cells.end(), [&](ShopItem* c) { return c->data().hat()->id == chosen; });
  ASSERT_NE(worn, cells.end());
  EXPECT_FALSE((*worn)->data().m_isLock);
  EXPECT_TRUE((*worn)->data().m_isSelected);
  EXPECT_EQ(SelectedCount(), 1u);
}

TEST_F(ShopTest, ATapWhileTheHighlightHopsSkipsToTheChosenHat) {
  OwnAllHatsBut(3);
  SetCoins(1000);
  BuildShop();
  button->Click();
  const Hat chosen = unlocker->toUnlock();
  const std::int32_t paid = Coins();
  // Two hops are done by now, at 0.5 and 1.0 s, and the rest are still waiting.
  StepSeconds(1.2);
  ASSERT_TRUE(unlocker->running());
  world->input().PushTouchStart({{10.0f, 10.0f}, 0});
  Step();
  ASSERT_EQ(Highlighted().size(), 1u);
  EXPECT_EQ(Highlighted().front()->data().hat()->id, chosen) << "the result at once";
  EXPECT_EQ(pinlock::UIDux::State()->hat, chosen);
  EXPECT_EQ(Coins(), paid) << "nothing paid twice";
  StepSeconds(0.55);
  EXPECT_FALSE(unlocker->running());
  EXPECT_TRUE(unlock->isActive()) << "rebuilt and pressable again half a second later";
  EXPECT_EQ(SelectedCount(), 1u);
  // Goes on to about 5.75 s after the click, well past the 4.25 s at which the run would have
  // ended by itself, so a timer left over would have fired by now.
  StepSeconds(4.0);
  EXPECT_EQ(pinlock::UIDux::State()->hat, chosen) << "no hop of the skipped run comes back";
  EXPECT_TRUE(Highlighted().empty());
}

// With only hat9 owned the first unlock costs 200, and the 800 left would pay for another. It is
// the running unlock that stops the second one, not a lack of coins.
TEST_F(ShopTest, ASecondTouchDuringTheUnlockSpendsNothing) {
  SetCoins(1000);
  BuildShop();
  button->Click();
  const std::int32_t afterFirst = Coins();
  StepSeconds(1.0);
  button->Click();
  unlock->OnClick();  // also when something calls it directly
  EXPECT_EQ(Coins(), afterFirst);
  EXPECT_EQ(CallsWith("\"flowType\":2").size(), 1u) << "one spend reported";
  EXPECT_EQ(std::count_if(pinlock::ALL_HATS.begin(), pinlock::ALL_HATS.end(),
                          [](Hat h) { return h != Hat::hat0None && pinlock::HatDB::IsBuy(h); }),
            2)
      << "hat9 and the one bought";
}

TEST_F(ShopTest, NothingIsPaidWithoutEnoughCoinsOrWithoutALockedHat) {
  // One coin short of the 200 asked with one hat owned. OnClick is then called directly, so the
  // refusal cannot rest on the button being disabled alone.
  SetCoins(199);
  BuildShop();
  EXPECT_FALSE(button->interactable) << "the coins fall short";
  unlock->OnClick();
  EXPECT_EQ(Coins(), 199);

  Restart();
  // Now the coins are plenty and only the missing locked hat stands in the way.
  OwnAllHatsBut(0);
  SetCoins(5000);
  BuildShop();
  EXPECT_EQ(updates.back().locked, 0);
  EXPECT_FALSE(button->interactable) << "every hat owned";
  unlock->OnClick();
  EXPECT_EQ(Coins(), 5000);
  EXPECT_TRUE(CallsWith("\"resource\"").empty()) << "no purchase reported";
}

TEST_F(ShopTest, ChoosingAnOwnedItemLeavesOneSelectedCellInItsTabOnly) {
  pinlock::HatDB::FlagBuy(Hat::hat3Crown);
  pinlock::AnimalDB::FlagBuy(pinlock::AnimalId::owl);
  pinlock::UIDux::Dispatch(pinlock::AnimalReducer::ActionCreator::Use(pinlock::AnimalId::owl));
  BuildShop();
  // Looks the cell up on each call, since choosing an item may rebuild the cells and an earlier
  // pointer would no longer do.
  auto crown = [this] {
    for (ShopItem* c : Cells()) {
      if (c->data().hat()->id == Hat::hat3Crown) return c;
    }
    return static_cast<ShopItem*>(nullptr);
  };
  ASSERT_NE(crown(), nullptr);
  crown()->OnClick();
  Step();
  EXPECT_EQ(pinlock::UIDux::State()->hat, Hat::hat3Crown);
  EXPECT_EQ(SelectedCount(), 1u);
  EXPECT_TRUE(crown()->data().m_isSelected);
  EXPECT_EQ(crown()->m_image->color, kSelected);
  // The controller's data covers both tabs, while SelectedCount sees only the one shown.
  const auto& all = controller->data();
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](const ShopItemData& d) { return d.m_tab == ShopItemData::TAB_ANIMALS && d.m_isSelected; }),
            1)
      << "the animal tab keeps its own choice";

  // A locked cell does nothing.
  const auto cells = Cells();
  const auto locked = std::find_if(cells.begin(), cells.end(), [](ShopItem* c) { return c->data().m_isLock; });
  ASSERT_NE(locked, cells.end());
  (*locked)->OnClick();
  Step();
  EXPECT_EQ(pinlock::UIDux::State()->hat, Hat::hat3Crown);
}

// "No hat" is neither locked nor owned: it does not raise the price through the owned count, and
// the highlight does not stop on it.
TEST_F(ShopTest, NoHatIsNeverLockedNorUnlockable) {
  BuildShop();
  for (const ShopItemData& d : controller->data()) {
    // Animal items are in the same list, so the hat pointer is checked before it is used.
    if (d.hat() != nullptr && d.hat()->id == Hat::hat0None) {
      EXPECT_FALSE(d.m_isLock);
      EXPECT_FALSE(d.IsUnlockableHat());
      EXPECT_FALSE(d.CountsAsOwned());
    }
  }
}

TEST_F(ShopTest, ATabWithoutItemsReportsNothingLockedOrOwned) {
  Restart();
  scene->CreateObject("Empty");
  BuildShop();
  // Drops the update from BuildShop. Emptying the data and changing the tab must then send exactly
  // one between them, with zero counts for tab 1.
  updates.clear();
  shop->SetData({});
  shop->SelectedIndex(ShopItemData::TAB_ANIMALS);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].tab, 1);
  EXPECT_EQ(updates[0].locked, 0);
  EXPECT_EQ(updates[0].unlocked, 0);
  EXPECT_TRUE(shop->m_tabs[1]->m_selected->activeSelf());
  EXPECT_FALSE(shop->m_tabs[0]->m_selected->activeSelf());
}

}  // namespace
