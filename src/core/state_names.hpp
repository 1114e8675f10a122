#pragma once

#include <string_view>

#include "core/cell.hpp"
#include "core/grid.hpp"
#include "core/line.hpp"

namespace pinlock {

// The names the game uses for its board states, as written in logs, tools and the rules page.
[[nodiscard]] std::string_view ToString(CellState state) noexcept;
[[nodiscard]] std::string_view ToString(LineState state) noexcept;
[[nodiscard]] std::string_view ToString(GridState state) noexcept;

}  // namespace pinlock
