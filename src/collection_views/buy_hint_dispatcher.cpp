/*
 * Decides what a tap on the hint button would do, and carries the purchase out. OfferNow judges
 * the current board, the hints already shown and the coins; OnClick asks it again at the tap, so a
 * label drawn earlier cannot let a purchase through. The purchase goes to the ledger as one
 * action, and its outcome is read back from the ghost pins and the coin balance.
 */
#include "collection_views/buy_hint_dispatcher.hpp"

#include <vector>

#include "analytics/an_vocabulary.hpp"
#include "analytics/nb_analytics.hpp"
#include "board/hint_ghost_renderer.hpp"
#include "board/tap_queue.hpp"
#include "core/board_hints.hpp"
#include "core/level_in_progress.hpp"
#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "services/vibration_service.hpp"
#include "ui/ledger_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {
namespace {

std::vector<std::int32_t> HintedCells() {
  std::vector<std::int32_t> cells;
  for (const Hint& hint : HintGhostRenderer::Current()) cells.push_back(hint.cell);
  return cells;
}

}  // namespace

BuyHintDispatcher::Offer BuyHintDispatcher::OfferNow(std::int32_t price, std::int32_t perBoard) {
  const auto state = MasterDux::State();
  if (!state->grid || !state->level || !state->code || state->grid->state() != GridState::inProgress ||
      state->grid->lines().empty())
    return Offer::unavailable;
  // The daily is one puzzle for everyone and its streak counts the puzzle alone: no help on it.
  if (state->level->isDaily()) return Offer::unavailable;
  const std::vector<std::int32_t> hinted = HintedCells();
  // Tested before the price, so a player with neither hints nor coins left is told that there are
  // no hints.
  if (static_cast<std::int32_t>(hinted.size()) >= perBoard || !NextHint(*state->grid, *state->code, hinted))
    return Offer::noneLeft;
  // A price of 0 passes even with 0 coins, since 0 < 0 is false.
  if (UIDux::State()->coins()->amount() < price) return Offer::notEnoughCoins;
  return Offer::buy;
}

void BuyHintDispatcher::OnClick() {
  if (OfferNow(m_price, m_perBoard) != Offer::buy) {
    TapQueue::Refuse();
    return;
  }
  const auto state = MasterDux::State();
  std::vector<std::int32_t> cells = HintedCells();
  // The buy offer has already established the grid, the level, the code and a further hint, so
  // none is tested again.
  const auto next = NextHint(*state->grid, *state->code, cells);
  cells.push_back(next->cell);
  const std::int32_t before = UIDux::State()->coins()->amount();
  UIDux::Dispatch(
      LedgerReducer::ActionCreator::BuyHint(m_price, {state->level->number(), CodeCheck(*state->code), cells}));
  // Must come before the size test below: with 2 hints held, cells has 3, and only a refreshed
  // list of 3 means that the purchase was stored.
  HintGhostRenderer::Refresh();
  // Refused (the coins fell short, or the save holds this hint already): nothing was paid.
  if (HintGhostRenderer::Current().size() != cells.size()) return;
  const std::int32_t paid = before - UIDux::State()->coins()->amount();
  if (paid > 0) NbAnalytics::ResourceShink(AnCurrency::Coins(), paid, AnItemType::Hint(), "coins");
  VibrationService::Pop();
}

}  // namespace pinlock
