/*
 * Measures bracket nesting in one pass with a counter, without parsing or recursing, so deep text
 * costs no stack.
 */
#include "persistence/json_depth.hpp"

namespace pinlock {

bool JsonNestingWithin(std::string_view text, std::size_t limit) noexcept {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is passed over, so an escaped quote does not end the
      // string.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With limit 2, [[1]] passes and [[[ fails at its third bracket.
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

std::string JsonTooDeepProblem() {
  return "nests arrays and objects deeper than " + std::to_string(kMaxJsonDepth) + " levels";
}

}  // namespace pinlock
