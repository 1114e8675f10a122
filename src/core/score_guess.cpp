/*
 * Turns a guess into cells, has the board's own rule mark them against the code, and can print the
 * result.
 */
#include "core/score_guess.hpp"

#include "core/grid.hpp"
#include "core/state_names.hpp"

namespace pinlock {

std::vector<Cell> ScoreGuess(std::span<const std::int32_t> code, std::span<const std::int32_t> guess) {
  std::vector<Cell> cells;
  cells.reserve(guess.size());
  // CheckCode works on placed cells, so each id starts in that state.
  for (const std::int32_t id : guess) cells.push_back(Cell{id, CellState::placed});
  Grid::CheckCode(cells, code);
  return cells;
}

std::string FormatCellStates(std::span<const Cell> cells) {
  std::string text;
  for (const Cell& cell : cells) {
    if (!text.empty()) text += ' ';
    text += ToString(cell.state);
  }
  return text;
}

}  // namespace pinlock
