#pragma once

#include <cstdint>
#include <memory>

#include "core/master_state.hpp"
#include "engine/store.hpp"

namespace pinlock {

// Sets up a level's puzzle (code, offered row, board), places pins on the board and takes back an
// unscored one.
struct PinPlaceReducer {
  enum class ActionType : std::int32_t {
    reset = 0,
    code = 1,
    guess = 2,
    setGrid = 3,   // payload [line count, cells per line]
    place = 4,     // payload [pin id]
    takeBack = 5,  // payload [cell of the active line]
  };

  struct Action : engine::ActionBase {
    explicit Action(ActionType type) noexcept : actionType(type) {}
    ActionType actionType;
    PinListPtr payload;
  };

  struct ActionCreator {
    [[nodiscard]] static Action Reset();
    // The list itself becomes the state's code, shared, not copied.
    [[nodiscard]] static Action SetCode(PinListPtr code);
    [[nodiscard]] static Action SetCode(PinList code);
    [[nodiscard]] static Action SetGuess(PinListPtr guess);
    [[nodiscard]] static Action SetGuess(PinList guess);
    [[nodiscard]] static Action SetPinGrid(std::int32_t line, std::int32_t lineSize);
    [[nodiscard]] static Action Place(std::int32_t mid);
    [[nodiscard]] static Action TakeBack(std::int32_t cell);
  };

  class Reducer final : public engine::Reducer<MasterState, Action> {
   public:
    using engine::Reducer<MasterState, Action>::Reduce;
    // Changes the given state and returns it; `reset` returns a new initial state instead.
    std::shared_ptr<MasterState> Reduce(std::shared_ptr<MasterState> state, const Action& action) override;
  };
};

}  // namespace pinlock
