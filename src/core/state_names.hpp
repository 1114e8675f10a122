#pragma once

#include <ostream>
#include <string_view>

#include "core/cell.hpp"
#include "core/grid.hpp"
#include "core/line.hpp"

namespace pinlock {

// The names the game uses for its board states, as written in logs, tools and the rules page.
[[nodiscard]] std::string_view ToString(CellState state) noexcept;
[[nodiscard]] std::string_view ToString(LineState state) noexcept;
[[nodiscard]] std::string_view ToString(GridState state) noexcept;

inline std::ostream& operator<<(std::ostream& out, CellState state) { return out << ToString(state); }
inline std::ostream& operator<<(std::ostream& out, LineState state) { return out << ToString(state); }
inline std::ostream& operator<<(std::ostream& out, GridState state) { return out << ToString(state); }
inline std::ostream& operator<<(std::ostream& out, const Cell& cell) {
  return out << '{' << cell.id << ' ' << cell.state << '}';
}

}  // namespace pinlock
