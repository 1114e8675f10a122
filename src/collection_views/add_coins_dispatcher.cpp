/*
 * On click, dispatches the reward, works out what the wallet gained, reports and animates that
 * amount, then invokes m_onNext.
 */
#include "collection_views/add_coins_dispatcher.hpp"

#include "analytics/an_vocabulary.hpp"
#include "analytics/nb_analytics.hpp"
#include "core/config.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "ui/fx_coins_moves.hpp"
#include "ui/ledger_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void AddCoinsDispatcher::Start() {
  BaseButtonDispatcher::Start();
  if (m_text != nullptr) m_text->text = "+" + std::to_string(m_amount) + std::string(Config::TEXT_SPRITE_COIN);
}

void AddCoinsDispatcher::OnClick() {
  // Read before the dispatch, because paid is the difference: a wallet that goes from 950 to 1000
  // on a reward of 100 counts 50.
  const std::int32_t held = UIDux::State()->coins()->amount();
  UIDux::Dispatch(LedgerReducer::ActionCreator::Reward(m_amount));
  // Stored first; then reported with what the wallet took, and shown.
  const std::int32_t paid = UIDux::State()->coins()->amount() - held;
  if (paid > 0) NbAnalytics::ResourceSource(AnCurrency::Coins(), paid, AnItemType::AdForGem(), m_type);
  if (paid > 0 && FXCoinsMoves::InScene()) {
    FXCoinsMoves::HoldForFlight(paid);
    FXCoinsMoves::RunUI(FXCoinsMoves::CanvasPoint(gameObject()), FLIGHT_DURATION, COINS_SHOWN, paid);
  }
  // Runs even when nothing was paid, so the scene's next step does not depend on the wallet.
  m_onNext.Invoke();
}

}  // namespace pinlock
