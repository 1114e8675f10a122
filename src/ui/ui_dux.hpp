#pragma once

#include <memory>
#include <vector>

#include "engine/rx/observable.hpp"
#include "engine/scene_singleton.hpp"
#include "engine/store.hpp"
#include "ui/ui_state.hpp"

namespace pinlock {

// Owns the UI store and publishes it once per frame. The static operations act on the scene's
// instance and throw std::logic_error when the scene has none.
class UIDux final : public engine::SceneSingleton<UIDux> {
 public:
  using StoreType = engine::Store<UIState>;

  // Made on first access from the initial state and the six reducers.
  [[nodiscard]] static StoreType& Store();
  // The live state, not a published copy.
  [[nodiscard]] static std::shared_ptr<const UIState> State();
  [[nodiscard]] static engine::Observable<StoreType::Published> Subject();
  // The published states, starting with the live one at subscription: what a view that syncs on
  // start and on every change subscribes to.
  [[nodiscard]] static engine::Observable<StoreType::Published> Stream();
  // Panel, settings, hat, animal, wallet and ledger reducers, in that order.
  [[nodiscard]] static std::vector<std::unique_ptr<engine::IReducer<UIState>>> Reducers();
  [[nodiscard]] static std::shared_ptr<UIState> InitialState();
  [[nodiscard]] static engine::IStoreObject& StoreObject();
  static void Dispatch(const engine::ActionBase& action);

 protected:
  void Update() override;

 private:
  [[nodiscard]] static UIDux& RequireInstance();
  [[nodiscard]] StoreType& OwnStore();

  std::unique_ptr<StoreType> _store;
};

}  // namespace pinlock
