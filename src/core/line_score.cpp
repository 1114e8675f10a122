/*
 * Scores a guess against a code in two passes: the first counts the code pins not hit in place,
 * the second hands them out from left to right and packs the marks in base 3.
 */
#include "core/line_score.hpp"

#include <array>
#include <stdexcept>

namespace pinlock {

LineMarks ScoreLine(std::span<const std::int32_t> guess, std::span<const std::int32_t> code) {
  if (guess.size() != code.size()) throw std::invalid_argument("a line is scored against a code of its own length");
  if (guess.size() > kMaxMarkedCells) throw std::invalid_argument("a line is too long to score here");
  // Code pins not matched in place; the leftmost misplaced copies of a pin claim them first.
  std::array<std::int8_t, kMaxScoredPinId + 1> unmatched{};
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] < 0 || code[i] > kMaxScoredPinId || guess[i] < 0 || guess[i] > kMaxScoredPinId) {
      throw std::invalid_argument("a pin id is out of range for scoring");
    }
    if (guess[i] != code[i]) ++unmatched[static_cast<std::size_t>(code[i])];
  }
  LineMarks marks = 0;
  LineMarks weight = 1;
  // Guess 1 1 2 against code 3 2 1 gives 1 + 2 * 3 + 1 * 9 = 16: the first pin 1 claims the code's
  // only 1, so the second is ko.
  for (std::size_t i = 0; i < guess.size(); ++i, weight *= 3) {
    if (guess[i] == code[i]) continue;
    auto& left = unmatched[static_cast<std::size_t>(guess[i])];
    if (left > 0) {
      --left;
      marks += weight;
    } else {
      marks += 2 * weight;
    }
  }
  return marks;
}

}  // namespace pinlock
