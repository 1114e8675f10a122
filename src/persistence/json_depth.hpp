#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pinlock {

// The deepest nesting of arrays and objects that any JSON text the game reads may have. The JSON library
// copies, compares and writes nested values recursively, so deeper input is refused before it is parsed.
inline constexpr std::size_t kMaxJsonDepth = 64;

// True when no array or object in the text is nested deeper than `limit` (brackets inside strings do not
// count). Malformed text passes: the parser reports it.
[[nodiscard]] bool JsonNestingWithin(std::string_view text, std::size_t limit = kMaxJsonDepth) noexcept;

// The problem named in errors about such a text.
[[nodiscard]] std::string JsonTooDeepProblem();

}  // namespace pinlock
