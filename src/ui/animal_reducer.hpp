#pragma once

#include <cstdint>
#include <memory>

#include "collection/animal_id.hpp"
#include "engine/store.hpp"
#include "persistence/da.hpp"
#include "ui/ui_state.hpp"

namespace pinlock {

// The active animal (stored under "animalActive") and the animal offered as a gift (memory only).
// An unlock also records the animal as owned in the animal catalogue, in the same dispatch.
struct AnimalReducer {
  enum class ActionType : std::int32_t { use = 1, unlock = 2, setGift = 3 };

  struct Action : engine::ActionBase {
    Action(ActionType type, AnimalId animal) noexcept : actionType(type), id(animal) {}
    ActionType actionType;
    AnimalId id;
  };

  struct ActionCreator {
    [[nodiscard]] static Action Use(AnimalId id) { return Action(ActionType::use, id); }
    [[nodiscard]] static Action Unlock(AnimalId id) { return Action(ActionType::unlock, id); }
    [[nodiscard]] static Action SetGift(AnimalId id) { return Action(ActionType::setGift, id); }
  };

  class Reducer final : public engine::Reducer<UIState, Action> {
   public:
    using engine::Reducer<UIState, Action>::Reduce;
    std::shared_ptr<UIState> Reduce(std::shared_ptr<UIState> state, const Action& action) override;
  };

  // "animalActive" in the user store, default none.
  [[nodiscard]] static DAObject<AnimalId>& m_daoActive();
  // The stored animal; none when nothing readable, no known animal, or one not owned is stored (the
  // last repairs the save).
  [[nodiscard]] static AnimalId activeId();
};

}  // namespace pinlock
