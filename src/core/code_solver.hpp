#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/cell.hpp"
#include "core/line_score.hpp"
#include "engine/random.hpp"

namespace pinlock {

// Finds codes that agree with every line scored so far, the way a consistent player guesses.
// The demo player, the level analysis and the soak tests play with it.
//
// The search is a depth-first one over the cells with the most constrained first, pruned by what
// each line's marks still demand of the cells left, so a guess on the largest boards takes
// microseconds rather than a frame.
class CodeSolver {
 public:
  using Code = std::vector<std::int32_t>;

  // `pins`: the pin ids that can appear in the code (at most 32 kinds); `cells`: the code length.
  // Throws std::invalid_argument without pins or with too many.
  CodeSolver(std::vector<std::int32_t> pins, std::size_t cells, std::int32_t seed);

  // A scored line, exactly as the board shows it. Throws std::invalid_argument for another length.
  void AddScoredLine(const std::vector<Cell>& line);

  // A code that would have scored every added line as it was scored; none when no code can.
  // Among the candidates the choice is random (from the seed), so games differ between levels.
  [[nodiscard]] std::optional<Code> NextGuess();

  // `count` agreeing codes drawn as NextGuess draws them (a code may come more than once); empty when
  // no code agrees. Cheaper than as many NextGuess calls: the search is set up once.
  [[nodiscard]] std::vector<Code> SampleCandidates(std::size_t count);

  // Every code that agrees, in no set order, when there are at most `limit`; none when there are more.
  [[nodiscard]] std::optional<std::vector<Code>> AllCandidates(std::size_t limit) const;

  // An agreeing code that also holds, in every cell whose entry is not 0, the pin of that id; none
  // when no code does (also for an id no code can hold). Throws std::invalid_argument for another length.
  [[nodiscard]] std::optional<Code> AgreeingWith(std::span<const std::int32_t> fixed) const;

  [[nodiscard]] const std::vector<std::int32_t>& pins() const noexcept { return pins_; }
  [[nodiscard]] std::size_t cells() const noexcept { return cells_; }
  [[nodiscard]] std::size_t scoredLines() const noexcept { return clues_.size(); }

 private:
  static constexpr std::int8_t kNoPin = -1;
  // What one scored line demands of the code, by pin index.
  struct Clue {
    std::vector<std::int8_t> pin;      // per cell: the guessed pin's index, kNoPin for a pin not in the code's set
    std::vector<bool> ok;              // per cell
    std::vector<std::int8_t> atLeast;  // per pin: code cells holding it where this line did not
    std::uint32_t exact = 0;           // pins whose count above is exact (some copy was marked ko)
  };
  friend class CodeSearch;

  [[nodiscard]] std::size_t PinIndex(std::int32_t id) const;

  std::vector<std::int32_t> pins_;
  std::size_t cells_;
  engine::Random random_;
  std::vector<Clue> clues_;
  std::vector<std::pair<Code, LineMarks>> lines_;  // the same lines as ids and marks, for the final check
  std::int32_t absentId_ = 0;                      // an id none of the pins has
  bool contradiction_ = false;                     // a line no code of these pins can score
};

}  // namespace pinlock
