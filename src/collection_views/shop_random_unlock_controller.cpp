/*
 * Buys a random locked hat from the shop's cells and plays out a choice whose result is already
 * fixed. Unlock draws the hat, dispatches the purchase and confirms ownership, then queues the
 * whole show as timers. A tap during the hops leads to Skip, which drops those timers and jumps to
 * the result. Both routes end in Finish, which resets the run.
 */
#include "collection_views/shop_random_unlock_controller.hpp"

#include "analytics/an_vocabulary.hpp"
#include "analytics/nb_analytics.hpp"
#include "collection/hat_db.hpp"
#include "collection_views/shop.hpp"
#include "collection_views/shop_controller.hpp"
#include "collection_views/shop_item.hpp"
#include "engine/input.hpp"
#include "engine/random.hpp"
#include "engine/world.hpp"
#include "log/nbl.hpp"
#include "services/game_sounds.hpp"
#include "ui/hat_reducer.hpp"
#include "ui/ledger_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void ShopRandomUnlockController::Unlock(std::int32_t price) {
  std::vector<ShopItem*> candidates;
  if (m_shop != nullptr) {
    for (ShopItem* cell : m_shop->displayItems()) {
      if (cell->data().IsUnlockableHat()) candidates.push_back(cell);
    }
  }
  const auto d = static_cast<std::int32_t>(candidates.size());
  // The button is not pressable in either case; reaching here means the scene wired it otherwise.
  if (running_) {
    if (const Nbl& l = Nbl::Get("ShopRandomUnlockController"); l.e()) l._e("an unlock is already running");
    return;
  }
  if (d == 0) {
    if (const Nbl& l = Nbl::Get("ShopRandomUnlockController"); l.e()) l._e("no locked hat to unlock");
    m_onUnlocked.Invoke();
    return;
  }
  engine::Random& random = engine::Random::Shared();
  ShopItem* picked = candidates[static_cast<std::size_t>(random.Range(0, d))];
  m_stuffShopItems.clear();
  // Watched handles, because the hops look the cells up seconds later; Highlight accepts a null
  // one.
  for (ShopItem* c : candidates) m_stuffShopItems.emplace_back(c);
  m_toUnlock = Watched<ShopItem>(picked);
  const Hat hat = picked->data().hat()->id;
  const std::int32_t held = UIDux::State()->coins()->amount();
  UIDux::Dispatch(LedgerReducer::ActionCreator::BuyHat(price, hat));
  // Taken from the balance rather than from `price`: 500 coins before and 300 after report 200.
  const std::int32_t paid = held - UIDux::State()->coins()->amount();
  // Ownership decides whether the purchase went through. On failure running_ is still false and no
  // timer is queued, so Unlock can be called again.
  if (!HatDB::IsBuy(hat)) {
    if (const Nbl& l = Nbl::Get("ShopRandomUnlockController"); l.e()) l._e("the coins do not pay for the unlock");
    m_onUnlocked.Invoke();
    return;
  }
  // Reported once the purchase is stored.
  NbAnalytics::ResourceShink(AnCurrency::Coins(), paid, AnItemType::RandomUnlock(), "coins");
  NbAnalytics::ResourceSource(AnCurrency::Hats(), 1, AnItemType::RandomUnlock(), MemberName(hat));
  toUnlockHat_ = hat;
  running_ = true;

  engine::World& world = engine::World::Current();
  startFrame_ = world.time().frameCount;
  skipTaps_ = world.input().TouchStarted().Subscribe([this](const engine::TouchStart&) {
    if (engine::World::Current().time().frameCount != startFrame_) Skip();
  });
  for (std::int32_t k = 1; k <= 2 * d; ++k) {
    After(HOP_INTERVAL * k, [this, d] {
      const Watched<ShopItem>& next = m_stuffShopItems[static_cast<std::size_t>(engine::Random::Shared().Range(0, d))];
      Highlight(next.get());
    });
  }
  // The last hop falls at HOP_INTERVAL * 2d = d seconds, the result one interval later. With 3
  // locked hats the hops run from 0.5 to 3.0, the cell is lit at 3.5, the hat worn at 3.75 and
  // Finish runs at 4.25.
  const double finish = d + HOP_INTERVAL;
  After(finish, [this] {
    // The result is shown: a tap now has nothing left to skip.
    skipTaps_ = {};
    Highlight(m_toUnlock.get());
    PlayGameSound(GameSound::Unlock);
  });
  After(finish + LIT_TO_WORN, [hat] { UIDux::Dispatch(HatReducer::ActionCreator::Use(hat)); });
  After(finish + LIT_TO_REFRESH, [this] { Finish(); });
}

void ShopRandomUnlockController::After(double seconds, std::function<void()> action) {
  timers_.push_back(engine::World::Current().After(seconds, std::move(action), LifeToken()));
}

void ShopRandomUnlockController::Skip() {
  if (!running_) return;
  skipTaps_ = {};
  engine::World& world = engine::World::Current();
  // The list is emptied before After adds the new Finish timer. A hop left pending would move the
  // highlight off the result, and the earlier Finish would run as well.
  for (engine::TimerId id : std::exchange(timers_, {})) world.CancelTimer(id);
  Highlight(m_toUnlock.get());
  PlayGameSound(GameSound::Unlock);
  UIDux::Dispatch(HatReducer::ActionCreator::Use(toUnlockHat_));
  After(LIT_TO_REFRESH - LIT_TO_WORN, [this] { Finish(); });
}

void ShopRandomUnlockController::Highlight(ShopItem* cell) {
  // The old cell goes dark first, so drawing the same cell twice in a row leaves it lit.
  if (ShopItem* previous = m_highlight.get()) previous->SetHightlight(false);
  m_highlight = Watched<ShopItem>(cell);
  if (cell != nullptr) cell->SetHightlight(true);
}

void ShopRandomUnlockController::Finish() {
  if (ShopItem* lit = m_highlight.get()) lit->SetHightlight(false);
  m_highlight = {};
  // Reset before m_onUnlocked is raised, so a listener may start the next unlock at once.
  running_ = false;
  skipTaps_ = {};
  timers_.clear();
  if (m_controller != nullptr) m_controller->Refresh();
  m_onUnlocked.Invoke();
}

}  // namespace pinlock
