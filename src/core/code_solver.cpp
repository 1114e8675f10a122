#include "core/code_solver.hpp"

#include <algorithm>
#include <stdexcept>

#include "core/grid.hpp"

namespace pinlock {

CodeSolver::CodeSolver(std::vector<std::int32_t> pins, std::size_t cells, std::int32_t seed)
    : pins_(std::move(pins)), cells_(cells), random_(seed) {
  std::sort(pins_.begin(), pins_.end());
  pins_.erase(std::unique(pins_.begin(), pins_.end()), pins_.end());
  if (pins_.empty()) throw std::invalid_argument("a code needs at least one pin kind");
}

std::size_t CodeSolver::PinIndex(std::int32_t id) const {
  const auto it = std::lower_bound(pins_.begin(), pins_.end(), id);
  return it != pins_.end() && *it == id ? static_cast<std::size_t>(it - pins_.begin()) : pins_.size();
}

void CodeSolver::AddScoredLine(std::vector<Cell> line) {
  if (line.size() != cells_) throw std::invalid_argument("a scored line must be as long as the code");
  Clue clue{std::move(line), std::vector<std::int32_t>(pins_.size(), 0), std::vector<bool>(pins_.size(), false)};
  for (const Cell& cell : clue.line) {
    const std::size_t p = PinIndex(cell.id);
    if (p == pins_.size()) continue;
    if (cell.state == CellState::notInPlace) ++clue.notInPlace[p];
    if (cell.state == CellState::ko) clue.hasKo[p] = true;
  }
  clues_.push_back(std::move(clue));
}

std::optional<std::vector<std::int32_t>> CodeSolver::NextGuess() {
  std::vector<std::int32_t> code(cells_, 0);
  // Per clue and pin: code positions so far holding the pin where that line did not.
  std::vector<std::vector<std::int32_t>> unmatched(clues_.size(), std::vector<std::int32_t>(pins_.size(), 0));
  if (Search(0, code, unmatched)) return code;
  return std::nullopt;
}

bool CodeSolver::Search(std::size_t position, std::vector<std::int32_t>& code,
                        std::vector<std::vector<std::int32_t>>& unmatched) {
  if (position == cells_) return Agrees(code);

  // A line's ok cell fixes the pin; its other cells rule their pin out.
  std::vector<std::int32_t> choices;
  for (std::int32_t id : pins_) {
    bool allowed = true;
    for (const Clue& clue : clues_) {
      const Cell& cell = clue.line[position];
      if (cell.state == CellState::ok ? cell.id != id : cell.id == id) allowed = false;
    }
    if (allowed) choices.push_back(id);
  }
  // Shuffle so that equal candidates are chosen at random, reproducibly.
  for (std::size_t i = choices.size(); i > 1; --i) {
    std::swap(choices[i - 1], choices[static_cast<std::size_t>(random_.Range(0, static_cast<std::int32_t>(i)))]);
  }

  const auto remaining = static_cast<std::int32_t>(cells_ - position - 1);
  for (std::int32_t id : choices) {
    const std::size_t p = PinIndex(id);
    bool feasible = true;
    for (std::size_t c = 0; c < clues_.size(); ++c) {
      if (clues_[c].line[position].id != id) ++unmatched[c][p];
    }
    // A pin marked ko somewhere in a line has no more unmatched places than that line's notInPlace marks;
    // every pin needs at least as many as its marks, which the remaining positions must still be able to give.
    for (std::size_t c = 0; c < clues_.size() && feasible; ++c) {
      for (std::size_t q = 0; q < pins_.size() && feasible; ++q) {
        if (clues_[c].hasKo[q] && unmatched[c][q] > clues_[c].notInPlace[q]) feasible = false;
        if (unmatched[c][q] + remaining < clues_[c].notInPlace[q]) feasible = false;
      }
    }
    code[position] = id;
    if (feasible && Search(position + 1, code, unmatched)) return true;
    for (std::size_t c = 0; c < clues_.size(); ++c) {
      if (clues_[c].line[position].id != id) --unmatched[c][p];
    }
  }
  return false;
}

bool CodeSolver::Agrees(const std::vector<std::int32_t>& code) const {
  for (const Clue& clue : clues_) {
    // Score the line the way the board does: carried cells stay ok, placed cells are scored.
    std::vector<Cell> replay = clue.line;
    for (Cell& cell : replay) {
      if (cell.state != CellState::ok) cell.state = CellState::placed;
    }
    Grid::CheckCode(replay, code);
    if (replay != clue.line) return false;
  }
  return true;
}

}  // namespace pinlock
