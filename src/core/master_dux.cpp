/*
 * Ties the puzzle store to the scene's MasterDux and routes the static calls to it. The first call
 * that needs the store creates it; actions are dispatched to it at once, and Update publishes it.
 */
#include "core/master_dux.hpp"

#include <stdexcept>
#include <vector>

#include "core/level_reducer.hpp"
#include "core/pin_place_reducer.hpp"

namespace pinlock {

MasterDux& MasterDux::RequireInstance() {
  MasterDux* instance = Instance();
  if (instance == nullptr) throw std::logic_error("the puzzle store is used without a MasterDux in the scene");
  return *instance;
}

MasterDux::StoreType& MasterDux::OwnStore() {
  // Creation waits for the first use because the initial state reads the stored level number,
  // which throws until the scene has a UserDB.
  if (!_store) {
    std::vector<std::unique_ptr<engine::IReducer<MasterState>>> reducers;
    reducers.push_back(std::make_unique<PinPlaceReducer::Reducer>());
    reducers.push_back(std::make_unique<LevelReducer::Reducer>());
    _store = std::make_unique<StoreType>(MasterState::InitialState(), std::move(reducers));
  }
  return *_store;
}

MasterDux::StoreType& MasterDux::Store() { return RequireInstance().OwnStore(); }

std::shared_ptr<const MasterState> MasterDux::State() { return Store().State(); }

engine::Observable<MasterDux::Published> MasterDux::Subject() { return Store().Subject(); }

engine::Observable<MasterDux::Published> MasterDux::Stream() {
  return Subject().StartWith([] { return Published(State()); });
}

std::shared_ptr<MasterState> MasterDux::InitialState() { return MasterState::InitialState(); }

engine::IStoreObject& MasterDux::StoreObject() { return Store(); }

void MasterDux::Dispatch(const engine::ActionBase& action) { Store().Dispatch(action); }

void MasterDux::Update() {
  // Does not create the store, so a scene that never used it publishes nothing and needs no UserDB
  // for this.
  if (_store) _store->Publish();
}

}  // namespace pinlock
