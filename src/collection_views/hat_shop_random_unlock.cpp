/*
 * Keeps the unlock button's price, text and pressability in step with the shop's counts and the
 * player's coins. OnUpdate brings new counts, the store subscription brings the coins, and both
 * end in SyncButton, which applies CanPay. A press locks the button through m_isActive and hands
 * over to the m_onUnlock listeners; Reactive() lifts the lock.
 */
#include "collection_views/hat_shop_random_unlock.hpp"

#include "core/config.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "services/translation_helper.hpp"
#include "ui/ui_dux.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {

void HatShopRandomUnlock::Start() {
  BaseButtonDispatcher::Start();
  button_ = Watched<engine::Button>(gameObject().GetComponent<engine::Button>());
  // button_ has to be set before this: StartWith delivers the current coins on subscribing, and
  // SyncButton does nothing without a button.
  UIDux::Subject()
      .StartWith([] { return UIDux::State(); })
      .Select([](const UIDux::StoreType::Published& state) { return state->coins()->amount(); })
      .Subscribe([this](const std::int32_t&) { SyncButton(); })
      .AddTo(*this);
}

void HatShopRandomUnlock::OnUpdate(std::int32_t /*tabIndex*/, std::int32_t locked, std::int32_t unlocked) {
  m_locked = locked;
  // With prices 100, 200, 300 and one item owned the price is 200; an empty list makes it 0.
  m_currentPrice = m_price.empty() ? 0 : UIUtil::ArrayValByIndex(m_price, unlocked);
  if (m_textPrice != nullptr) {
    m_textPrice->text = locked > 0 ? std::to_string(m_currentPrice) + std::string(Config::TEXT_SPRITE_COIN)
                                   : TranslationHelper::T(m_allOwnedKey);
  }
  SyncButton();
}

bool HatShopRandomUnlock::CanPay() const {
  return m_isActive && m_locked > 0 && UIDux::State()->coins()->isSufficientFund(m_currentPrice);
}

void HatShopRandomUnlock::OnClick() {
  if (!CanPay()) return;
  // The unlock pays: the coins and the hat are one purchase.
  m_isActive = false;
  SyncButton();
  // Runs after the lock is set, so a listener that calls Reactive() straight away does release the
  // button.
  m_onUnlock.Invoke();
}

void HatShopRandomUnlock::Reactive() {
  m_isActive = true;
  SyncButton();
}

void HatShopRandomUnlock::SyncButton() {
  engine::Button* button = button_.get();
  if (button == nullptr) return;
  button->interactable = CanPay();
  // Dimmed while it cannot be pressed, so a player sees why nothing happens.
  if (auto* group = button->gameObject().GetComponent<engine::CanvasGroup>())
    group->alpha = button->interactable ? 1.0f : 0.6f;
}

}  // namespace pinlock
