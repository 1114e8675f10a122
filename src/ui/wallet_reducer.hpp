#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/store.hpp"
#include "persistence/da.hpp"
#include "ui/wallet.hpp"

namespace pinlock {

// Coins. Works on any state that carries a wallet: the action brings the function that finds the
// wallet in the state (UnpackCoins for the UI store). The stored "coins" follow every change at once,
// one write per change. Grants and purchases go through the ledger (LedgerReducer) instead.
struct WalletReducer {
  enum class ActionType : std::int32_t { spend = 0, add = 1, refreshFromStorage = 2 };

  using ApplyOnWallet = std::function<WalletPtr(const WalletPtr& c, DAInt& storage)>;
  using UnpackState = std::function<void(IStateWallet& s, const ApplyOnWallet& apply)>;

  struct Action : engine::ActionBase {
    Action(ActionType type, UnpackState unpack) : unpackState(std::move(unpack)), actionType(type) {}
    UnpackState unpackState;
    ActionType actionType;
    std::int32_t amount = 0;
  };

  struct ActionCreator {
    [[nodiscard]] static Action Spend(std::int32_t toSpend, UnpackState unpack);
    [[nodiscard]] static Action Add(std::int32_t toAdd, UnpackState unpack);
    [[nodiscard]] static Action RefreshFromStorage(UnpackState unpack);
  };

  // The wallet of the UI store: applies `apply` to `state.coins` (which stores a changed amount).
  static void UnpackCoins(IStateWallet& state, const ApplyOnWallet& apply);

  // "coins" in the user store, default 0.
  [[nodiscard]] static DAInt& DAOCoins();
  // The stored amount; an unreadable or negative value gives 0 (logged).
  [[nodiscard]] static std::int32_t StoredCoins();

  // The function the action type applies to the wallet.
  [[nodiscard]] static ApplyOnWallet ApplyFor(const Action& action);

  template <class S>
  requires std::derived_from<S, IStateWallet>
  class Reducer final : public engine::Reducer<S, Action> {
   public:
    using engine::Reducer<S, Action>::Reduce;
    std::shared_ptr<S> Reduce(std::shared_ptr<S> state, const Action& action) override {
      if (action.unpackState) action.unpackState(*state, ApplyFor(action));
      return state;
    }
  };
};

}  // namespace pinlock
