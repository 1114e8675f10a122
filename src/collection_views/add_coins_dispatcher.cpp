#include "collection_views/add_coins_dispatcher.hpp"

#include "analytics/an_vocabulary.hpp"
#include "analytics/nb_analytics.hpp"
#include "core/config.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "ui/fx_coins_moves.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

namespace pinlock {

void AddCoinsDispatcher::Start() {
  BaseButtonDispatcher::Start();
  if (m_text != nullptr) m_text->text = "+" + std::to_string(m_amount) + std::string(Config::TEXT_SPRITE_COIN);
}

void AddCoinsDispatcher::OnClick() {
  NbAnalytics::ResourceSource(AnCurrency::Coins(), m_amount, AnItemType::AdForGem(), m_type);
  if (FXCoinsMoves::InScene()) {
    FXCoinsMoves::RunUI(FXCoinsMoves::CanvasPoint(gameObject()), FLIGHT_DURATION, COINS_SHOWN, m_amount);
  } else {
    UIDux::Dispatch(WalletReducer::ActionCreator::Add(m_amount, WalletReducer::UnpackCoins));
  }
  m_onNext.Invoke();
}

}  // namespace pinlock
