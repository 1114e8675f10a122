#pragma once

#include <memory>

#include "core/master_state.hpp"
#include "engine/rx/observable.hpp"
#include "engine/scene_singleton.hpp"
#include "engine/store.hpp"

namespace pinlock {

// Owns the puzzle store and publishes it once per frame. The static operations act on the
// scene's instance and throw std::logic_error when the scene has none.
class MasterDux final : public engine::SceneSingleton<MasterDux> {
 public:
  using StoreType = engine::Store<MasterState>;
  using Published = StoreType::Published;

  // Made on first access from the initial state, with the pin and level reducers in that order.
  [[nodiscard]] static StoreType& Store();
  // The live state, not a published copy.
  [[nodiscard]] static std::shared_ptr<const MasterState> State();
  [[nodiscard]] static engine::Observable<Published> Subject();
  // The published states, starting with the live one at subscription: what a view that syncs on
  // start and on every change subscribes to.
  [[nodiscard]] static engine::Observable<Published> Stream();
  [[nodiscard]] static std::shared_ptr<MasterState> InitialState();
  [[nodiscard]] static engine::IStoreObject& StoreObject();
  static void Dispatch(const engine::ActionBase& action);

 protected:
  void Update() override;

 private:
  [[nodiscard]] static MasterDux& RequireInstance();
  [[nodiscard]] StoreType& OwnStore();

  std::unique_ptr<StoreType> _store;
};

}  // namespace pinlock
