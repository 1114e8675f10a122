/*
 * Owns the UI store of the scene's UIDux and forwards the static calls to it. They reach it
 * through RequireInstance, which throws without an instance, and OwnStore, which builds the store
 * on first use. Dispatch hands an action to the store, and Update has it publish once per frame.
 */
#include "ui/ui_dux.hpp"

#include <stdexcept>

#include "ui/animal_reducer.hpp"
#include "ui/hat_reducer.hpp"
#include "ui/ledger_reducer.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/settings_reducer.hpp"
#include "ui/wallet_reducer.hpp"

namespace pinlock {

UIDux& UIDux::RequireInstance() {
  UIDux* instance = Instance();
  if (instance == nullptr) throw std::logic_error("the UI store is used without a UIDux in the scene");
  return *instance;
}

UIDux::StoreType& UIDux::OwnStore() {
  // The first access also reads the user store and sets the localization's language, through
  // UIState::InitialState(). If that throws, _store stays null and the next access tries again.
  if (!_store) _store = std::make_unique<StoreType>(UIState::InitialState(), Reducers());
  return *_store;
}

std::vector<std::unique_ptr<engine::IReducer<UIState>>> UIDux::Reducers() {
  std::vector<std::unique_ptr<engine::IReducer<UIState>>> reducers;
  reducers.push_back(std::make_unique<PanelReducer::Reducer>());
  reducers.push_back(std::make_unique<SettingsReducer::Reducer>());
  reducers.push_back(std::make_unique<HatReducer::Reducer>());
  reducers.push_back(std::make_unique<AnimalReducer::Reducer>());
  reducers.push_back(std::make_unique<WalletReducer::Reducer<UIState>>());
  reducers.push_back(std::make_unique<LedgerReducer::Reducer>());
  return reducers;
}

UIDux::StoreType& UIDux::Store() { return RequireInstance().OwnStore(); }

std::shared_ptr<const UIState> UIDux::State() { return Store().State(); }

engine::Observable<UIDux::StoreType::Published> UIDux::Subject() { return Store().Subject(); }

engine::Observable<UIDux::StoreType::Published> UIDux::Stream() {
  return Subject().StartWith([] { return StoreType::Published(State()); });
}

std::shared_ptr<UIState> UIDux::InitialState() { return UIState::InitialState(); }

engine::IStoreObject& UIDux::StoreObject() { return Store(); }

void UIDux::Dispatch(const engine::ActionBase& action) { Store().Dispatch(action); }

void UIDux::Update() {
  // Tests _store instead of calling OwnStore, so a frame never builds the store; until something
  // uses it, nothing is published.
  if (_store) _store->Publish();
}

}  // namespace pinlock
