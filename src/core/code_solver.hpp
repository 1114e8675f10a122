#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/cell.hpp"
#include "engine/random.hpp"

namespace pinlock {

// Picks guesses that agree with every line scored so far, the way a careful player would.
// The demo player and the soak tests play with it.
class CodeSolver {
 public:
  // `pins`: the pin ids that can appear in the code; `cells`: the code length.
  CodeSolver(std::vector<std::int32_t> pins, std::size_t cells, std::int32_t seed);

  // A scored line, exactly as the board shows it.
  void AddScoredLine(std::vector<Cell> line);

  // A code that would have scored every added line as it was scored; none when no code can.
  // Among the candidates the choice is random (from the seed), so games differ between levels.
  [[nodiscard]] std::optional<std::vector<std::int32_t>> NextGuess();

 private:
  struct Clue {
    std::vector<Cell> line;                // as scored
    std::vector<std::int32_t> notInPlace;  // per pin index: cells marked notInPlace
    std::vector<bool> hasKo;               // per pin index: some cell with that pin was ko
  };

  bool Search(std::size_t position, std::vector<std::int32_t>& code, std::vector<std::vector<std::int32_t>>& unmatched);
  [[nodiscard]] bool Agrees(const std::vector<std::int32_t>& code) const;
  [[nodiscard]] std::size_t PinIndex(std::int32_t id) const;

  std::vector<std::int32_t> pins_;
  std::size_t cells_;
  engine::Random random_;
  std::vector<Clue> clues_;
};

}  // namespace pinlock
