/*
 * Applies puzzle set-up and moves to the puzzle state. The action creators pack their arguments
 * into a shared list of numbers and Reduce unpacks it by position, so both sides must agree on the
 * order. Boards and lists are replaced as whole objects, not edited, so whoever holds an older
 * pointer still sees the old value. A placement uses the code that is in the state at that moment,
 * so the code has to be set before the first pin.
 */
#include "core/pin_place_reducer.hpp"

#include <string>
#include <utility>

#include "log/nbl.hpp"

namespace pinlock {
namespace {

using ActionType = PinPlaceReducer::ActionType;

PinPlaceReducer::Action WithPayload(ActionType type, PinListPtr payload) {
  PinPlaceReducer::Action action(type);
  action.payload = std::move(payload);
  return action;
}

// The state's lists are never null, so readers need no checks.
PinListPtr OrEmpty(PinListPtr list) { return list ? std::move(list) : std::make_shared<const PinList>(); }

// The action creators always fill the payload; a hand-made action may not, and must not crash the game.
bool HasPayload(const PinPlaceReducer::Action& action, std::size_t size, const char* what) {
  // `size` is a minimum, so a longer payload passes and its extra numbers are ignored. The null
  // test must come first, as it guards the call to size().
  if (action.payload && action.payload->size() >= size) return true;
  if (const Nbl& l = Nbl::Get("PinPlaceReducer"); l.e()) {
    l._e(std::string("a ") + what + " action without its payload is ignored");
  }
  return false;
}

}  // namespace

PinPlaceReducer::Action PinPlaceReducer::ActionCreator::Reset() { return Action(ActionType::reset); }

PinPlaceReducer::Action PinPlaceReducer::ActionCreator::SetCode(PinListPtr code) {
  return WithPayload(ActionType::code, std::move(code));
}

PinPlaceReducer::Action PinPlaceReducer::ActionCreator::SetCode(PinList code) {
  return SetCode(std::make_shared<const PinList>(std::move(code)));
}

PinPlaceReducer::Action PinPlaceReducer::ActionCreator::SetGuess(PinListPtr guess) {
  return WithPayload(ActionType::guess, std::move(guess));
}

PinPlaceReducer::Action PinPlaceReducer::ActionCreator::SetGuess(PinList guess) {
  return SetGuess(std::make_shared<const PinList>(std::move(guess)));
}

PinPlaceReducer::Action PinPlaceReducer::ActionCreator::SetPinGrid(std::int32_t line, std::int32_t lineSize) {
  // The braces matter: PinList{8, 4} holds the two numbers 8 and 4, while PinList(8, 4) would hold
  // eight fours.
  return WithPayload(ActionType::setGrid, std::make_shared<const PinList>(PinList{line, lineSize}));
}

PinPlaceReducer::Action PinPlaceReducer::ActionCreator::Place(std::int32_t mid) {
  return WithPayload(ActionType::place, std::make_shared<const PinList>(PinList{mid}));
}

PinPlaceReducer::Action PinPlaceReducer::ActionCreator::TakeBack(std::int32_t cell) {
  return WithPayload(ActionType::takeBack, std::make_shared<const PinList>(PinList{cell}));
}

std::shared_ptr<MasterState> PinPlaceReducer::Reducer::Reduce(std::shared_ptr<MasterState> state,
                                                              const Action& action) {
  switch (action.actionType) {
    case ActionType::reset:
      // The state passed in is left unchanged here, so callers must go on with the returned
      // pointer.
      return MasterState::InitialState();
    case ActionType::code:
      state->code = OrEmpty(action.payload);
      break;
    case ActionType::guess:
      state->guessline = OrEmpty(action.payload);
      break;
    case ActionType::setGrid:
      if (HasPayload(action, 2, "setGrid")) {
        const auto& size = *action.payload;
        // The version is read from the old board before it is replaced: after version 3 comes 4,
        // even when the size stays the same.
        state->grid = std::make_shared<const Grid>(size[0], size[1], state->grid->version() + 1);
      }
      break;
    case ActionType::place:
      if (HasPayload(action, 1, "place")) state->grid = state->grid->Place((*action.payload)[0], *state->code);
      break;
    case ActionType::takeBack:
      // A cell without a pin that can be taken back leaves the board as it is: no new board object.
      if (HasPayload(action, 1, "takeBack")) {
        // A null result means nothing was taken back; storing it would leave the state without a
        // board for the next action to use.
        if (GridPtr back = state->grid->TakeBack((*action.payload)[0])) state->grid = std::move(back);
      }
      break;
  }
  return state;
}

}  // namespace pinlock
