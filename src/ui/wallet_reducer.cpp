#include "ui/wallet_reducer.hpp"

#include "ui/stored_value.hpp"

namespace pinlock {

WalletReducer::Action WalletReducer::ActionCreator::Spend(std::int32_t toSpend, UnpackState unpack) {
  Action a(ActionType::spend, std::move(unpack));
  a.amount = toSpend;
  return a;
}

WalletReducer::Action WalletReducer::ActionCreator::Add(std::int32_t toAdd, UnpackState unpack) {
  Action a(ActionType::add, std::move(unpack));
  a.amount = toAdd;
  return a;
}

WalletReducer::Action WalletReducer::ActionCreator::RefreshFromStorage(UnpackState unpack) {
  return Action(ActionType::refreshFromStorage, std::move(unpack));
}

void WalletReducer::UnpackCoins(IStateWallet& state, const ApplyOnWallet& apply) {
  // The applied function has stored the change: writing it here again would be a second write.
  state.SetCoins(apply(state.coins(), DAOCoins()));
}

DAInt& WalletReducer::DAOCoins() {
  static UserStoreAccessor<DAInt> accessor;
  return accessor.Get("WalletReducer", [](IDocumentDA& db) { return std::make_unique<DAInt>(db, "coins", 0); });
}

std::int32_t WalletReducer::StoredCoins() {
  const std::int32_t stored = ReadOrDefault(DAOCoins(), "WalletReducer");
  if (stored >= 0) return stored;
  // Written by other means than the game: no operation makes a negative balance.
  if (const Nbl& l = Nbl::Get("WalletReducer"); l.w())
    l._w("the stored coins " + std::to_string(stored) + " are negative, counting 0");
  return 0;
}

WalletReducer::ApplyOnWallet WalletReducer::ApplyFor(const Action& action) {
  const std::int32_t amount = action.amount;
  switch (action.actionType) {
    case ActionType::spend:
      return [amount](const WalletPtr& w, DAInt& storage) {
        WalletPtr w2 = w->spend(amount);
        // A refused spend is this very wallet: nothing changed, nothing to write.
        if (w2 != w) storage.Set(w2->amount());
        return w2;
      };
    case ActionType::add:
      return [amount](const WalletPtr& w, DAInt& storage) {
        WalletPtr w2 = w->add(amount);
        storage.Set(w2->amount());
        return w2;
      };
    case ActionType::refreshFromStorage:
      return [](const WalletPtr& w, DAInt& storage) {
        return Wallet::Make(ReadOrDefault<std::int32_t>(storage, "WalletReducer"), w->currency());
      };
  }
  return [](const WalletPtr& w, DAInt&) { return w; };
}

}  // namespace pinlock
