#pragma once

#include <cstdint>
#include <memory>

#include "collection/hat.hpp"
#include "engine/store.hpp"
#include "persistence/da.hpp"
#include "ui/ui_state.hpp"

namespace pinlock {

// The worn hat, stored under "hatactive" at every change. Owning a hat is recorded by the hat
// catalogue, not here.
struct HatReducer {
  enum class ActionType : std::int32_t { use = 1, unlock = 2 };

  struct Action : engine::ActionBase {
    Action(ActionType type, Hat h) noexcept : actionType(type), hat(h) {}
    ActionType actionType;
    Hat hat;
  };

  struct ActionCreator {
    [[nodiscard]] static Action Use(Hat hat) { return Action(ActionType::use, hat); }
  };

  class Reducer final : public engine::Reducer<UIState, Action> {
   public:
    using engine::Reducer<UIState, Action>::Reduce;
    std::shared_ptr<UIState> Reduce(std::shared_ptr<UIState> state, const Action& action) override;
  };

  // "hatactive" in the user store, default hat9.
  [[nodiscard]] static DAObject<Hat>& m_daoActive();
  // The stored hat; the default when nothing readable, or no hat a player can own, is stored. A hat the
  // catalogue does not count as owned gives the default (or no hat) and repairs the save.
  [[nodiscard]] static Hat activeHat();
};

}  // namespace pinlock
