#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "collection/animal_id.hpp"
#include "collection/hat.hpp"
#include "core/board_hints.hpp"
#include "core/daily_record.hpp"
#include "engine/store.hpp"
#include "ui/gift_progress.hpp"
#include "ui/ui_state.hpp"

namespace pinlock {

// Every grant and spend of coins, hats and animals: each event is one transaction of the user store,
// all of its values or none, committed inside the reduction, so what the screens then show (the coin
// flight, the counter, the shop) is what the save holds. What an event really changed is read from
// the state before and after the dispatch (a full wallet takes fewer coins than granted).
struct LedgerReducer {
  enum class ActionType : std::int32_t {
    win = 0,        // the level coins, the next level and the gift bar's step
    reward = 1,     // coins granted (a watched video, the console)
    buyHat = 2,     // the price paid, the hat owned and worn
    claimGift = 3,  // the animal owned and active; a due gift is cleared and the next bar starts
    dailyWin = 4,   // the daily's coins with the daily record that counts the win, so it pays once
    buyHint = 5,    // the price paid with the board's hints that hold the new one, so it is paid once
  };

  struct Action : engine::ActionBase {
    explicit Action(ActionType type) noexcept : actionType(type) {}
    ActionType actionType;
    std::int32_t coins = 0;  // granted, or the price
    Hat hat = Hat::hatUndefined;
    AnimalId animal = AnimalId::none;
    std::int32_t nextLevel = 0;
    GiftProgressData bar;  // win: the bar after the step
    DailyRecord daily;     // dailyWin: the record after the win
    BoardHints hints;      // buyHint: the board's hints with the bought one
  };

  struct ActionCreator {
    [[nodiscard]] static Action Win(std::int32_t coins, std::int32_t nextLevel, const GiftProgressData& bar);
    [[nodiscard]] static Action Reward(std::int32_t coins);
    [[nodiscard]] static Action BuyHat(std::int32_t price, Hat hat);
    [[nodiscard]] static Action ClaimGift(AnimalId animal);
    [[nodiscard]] static Action DailyWin(std::int32_t coins, const DailyRecord& record);
    // `price` 0 for a hint a watched video paid for.
    [[nodiscard]] static Action BuyHint(std::int32_t price, const BoardHints& hints);
  };

  // A purchase the wallet cannot pay, of a hat already owned or of a hint the save already holds for
  // that board (the same purchase dispatched twice) changes nothing and writes nothing.
  // The bought hat is worn in the save at once; the state wears it when the shop has shown it
  // (HatReducer's use).
  class Reducer final : public engine::Reducer<UIState, Action> {
   public:
    using engine::Reducer<UIState, Action>::Reduce;
    std::shared_ptr<UIState> Reduce(std::shared_ptr<UIState> state, const Action& action) override;
  };
};

}  // namespace pinlock
