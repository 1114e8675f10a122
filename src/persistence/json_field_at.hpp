#pragma once

#include <string>
#include <string_view>

namespace pinlock {

// The dotted path ("board.cellSize", "levels[3].seed") of the value at which the JSON text stops being
// readable (a syntax error, a number too large), or "" when it is readable or the fault is at the top.
// For error messages that must name the field without quoting the text.
[[nodiscard]] std::string JsonFieldAt(std::string_view text);

}  // namespace pinlock
