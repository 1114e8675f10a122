/*
 * Maps the cell, line and grid states to fixed names. The views point at string literals, so they
 * stay valid for the whole run and callers free nothing.
 */
#include "core/state_names.hpp"

namespace pinlock {

std::string_view ToString(CellState state) noexcept {
  switch (state) {
    case CellState::empty:
      return "empty";
    case CellState::notInPlace:
      return "notInPlace";
    case CellState::ko:
      return "ko";
    case CellState::ok:
      return "ok";
    case CellState::placed:
      return "placed";
  }
  // Reached only by a value outside the enumerators above, such as a cast integer.
  return "unknown";
}

std::string_view ToString(LineState state) noexcept {
  switch (state) {
    case LineState::unactive:
      return "unactive";
    case LineState::active:
      return "active";
    case LineState::completed:
      return "completed";
  }
  return "unknown";
}

std::string_view ToString(GridState state) noexcept {
  switch (state) {
    case GridState::inProgress:
      return "inProgress";
    case GridState::find:
      return "find";
    case GridState::notFind:
      return "notFind";
  }
  return "unknown";
}

}  // namespace pinlock
