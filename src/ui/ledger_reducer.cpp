/*
 * Turns a ledger action into one batch of user store writes. ActionCreator fills in the fields an
 * event needs and checks nothing; Reduce does the checking, collects the writes while it works on
 * local copies of the wallet and the pending gift, commits, and then changes the UI state. A
 * refused event returns before the commit, with the state as it came.
 */
#include "ui/ledger_reducer.hpp"

#include <stdexcept>

#include "collection/animal_db.hpp"
#include "collection/hat_db.hpp"
#include "core/daily_record_store.hpp"
#include "core/level_reducer.hpp"
#include "persistence/document_batch.hpp"
#include "persistence/user_db.hpp"
#include "ui/animal_reducer.hpp"
#include "ui/hat_reducer.hpp"
#include "ui/wallet_reducer.hpp"

namespace pinlock {
namespace {

UserDB::Engine& UserStore() {
  UserDB* users = UserDB::Instance();
  if (users == nullptr) throw std::logic_error("the ledger is used without a UserDB in the scene");
  return users->db();
}

}  // namespace

LedgerReducer::Action LedgerReducer::ActionCreator::Win(std::int32_t coins, std::int32_t nextLevel,
                                                        const GiftProgressData& bar) {
  Action a(ActionType::win);
  a.coins = coins;
  a.nextLevel = nextLevel;
  a.bar = bar;
  return a;
}

LedgerReducer::Action LedgerReducer::ActionCreator::Reward(std::int32_t coins) {
  Action a(ActionType::reward);
  a.coins = coins;
  return a;
}

LedgerReducer::Action LedgerReducer::ActionCreator::BuyHat(std::int32_t price, Hat hat) {
  Action a(ActionType::buyHat);
  a.coins = price;
  a.hat = hat;
  return a;
}

LedgerReducer::Action LedgerReducer::ActionCreator::ClaimGift(AnimalId animal) {
  Action a(ActionType::claimGift);
  a.animal = animal;
  return a;
}

LedgerReducer::Action LedgerReducer::ActionCreator::DailyWin(std::int32_t coins, const DailyRecord& record) {
  Action a(ActionType::dailyWin);
  a.coins = coins;
  a.daily = record;
  return a;
}

LedgerReducer::Action LedgerReducer::ActionCreator::BuyHint(std::int32_t price, const BoardHints& hints) {
  Action a(ActionType::buyHint);
  a.coins = price;
  a.hints = hints;
  return a;
}

std::shared_ptr<UIState> LedgerReducer::Reducer::Reduce(std::shared_ptr<UIState> state, const Action& action) {
  DocumentBatch batch;
  WalletPtr coins = state->coins();
  AnimalId gift = state->gift;
  switch (action.actionType) {
    case ActionType::win:
      coins = coins->add(action.coins);
      // Thrown before the commit, so neither the save nor the state gets the coins added above.
      if (!LevelReducer::IsLevelNumber(action.nextLevel)) throw std::out_of_range("a win names no next level");
      LevelReducer::DALevelNumber().SetIn(batch, action.nextLevel);
      GiftProgress::Dao().SetIn(batch, action.bar);
      // A bar that is not due leaves a gift already pending in the state.
      if (action.bar.due()) gift = action.bar.gift;
      break;
    case ActionType::reward:
      coins = coins->add(action.coins);
      break;
    case ActionType::dailyWin:
      coins = coins->add(action.coins);
      StageDailyRecord(batch, action.daily);
      break;
    case ActionType::buyHat:
      if (!IsOwnableHat(action.hat) || action.hat == Hat::hat0None || HatDB::IsBuy(action.hat)) return state;
      coins = coins->spend(action.coins);
      // The same wallet coming back from spend is read as a price that was not paid.
      if (coins == state->coins()) return state;
      HatDB::FlagBuy(action.hat, batch);
      HatReducer::m_daoActive().SetIn(batch, action.hat);
      break;
    case ActionType::buyHint: {
      const BoardHints stored = LoadBoardHints(UserStore());
      const bool samePuzzle = stored.level == action.hints.level && stored.codeCheck == action.hints.codeCheck;
      // Hints only grow for one puzzle: with 2 cells stored, an action with 2 is refused and one
      // with 3 goes through. For another level or code check the stored count does not matter.
      if (action.hints.cells.empty() || (samePuzzle && stored.cells.size() >= action.hints.cells.size())) return state;
      // A free hint skips spend, since an unchanged wallet would be taken for a refusal below.
      if (action.coins > 0) {
        coins = coins->spend(action.coins);
        if (coins == state->coins()) return state;
      }
      StageBoardHints(batch, action.hints);
      break;
    }
    case ActionType::claimGift: {
      if (action.animal == AnimalId::none || !IsKnownAnimal(action.animal)) return state;
      AnimalDB::FlagBuy(action.animal, batch);
      AnimalReducer::m_daoActive().SetIn(batch, action.animal);
      const GiftProgressData bar = GiftProgress::Stored();
      // An animal other than the bar's gift is still granted, but the bar stays as stored.
      if (bar.gift == action.animal) GiftProgress::Dao().SetIn(batch, GiftProgress::Claimed(bar));
      gift = AnimalId::none;
      break;
    }
  }
  if (coins != state->coins()) WalletReducer::DAOCoins().SetIn(batch, coins->amount());
  // The state is first changed after this line, so an exception up to here leaves it matching the
  // save.
  UserStore().Commit(batch);
  state->SetCoins(std::move(coins));
  state->gift = gift;
  if (action.actionType == ActionType::claimGift) state->animal = action.animal;
  return state;
}

}  // namespace pinlock
