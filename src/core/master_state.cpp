/*
 * Builds the puzzle store's first state and copies states. The board and lists start as empty
 * objects, not null pointers, so they can be dereferenced before a puzzle is set.
 */
#include "core/master_state.hpp"

namespace pinlock {

std::shared_ptr<MasterState> MasterState::InitialState() {
  auto state = std::make_shared<MasterState>();
  state->grid = std::make_shared<const Grid>(0, 0, 0);
  state->level = Level::Initial();
  state->code = std::make_shared<const PinList>();
  state->lineIndex = 0;
  state->guessline = std::make_shared<const PinList>();
  return state;
}

std::shared_ptr<MasterState> MasterState::Clone() const { return std::make_shared<MasterState>(*this); }

}  // namespace pinlock
