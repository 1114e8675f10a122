#include "core/grid.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace pinlock {
namespace {

void RequireCodeLength(std::size_t cellCount, std::size_t codeLength) {
  if (cellCount == codeLength) return;
  throw std::invalid_argument("a line of " + std::to_string(cellCount) + " cells cannot be scored against a code of " +
                              std::to_string(codeLength) + " pins");
}

std::int32_t RequireSize(std::int32_t size, const char* what) {
  if (size < 0) throw std::invalid_argument(std::string("a board cannot have a negative ") + what);
  return size;
}

// Lines are short and hold few distinct pins, so a flat list beats a map here.
class PinCounters {
 public:
  std::int32_t Increment(std::int32_t id) {
    for (auto& [pin, count] : counts_) {
      if (pin == id) return ++count;
    }
    counts_.emplace_back(id, 1);
    return 1;
  }

 private:
  std::vector<std::pair<std::int32_t, std::int32_t>> counts_;
};

}  // namespace

Grid::Grid(std::vector<Line> lines, GridState state, std::int32_t version)
    : lines_(std::move(lines)), state_(state), version_(version) {}

Grid::Grid(std::int32_t lineCount, std::int32_t cellSize, std::int32_t version)
    : state_(GridState::inProgress), version_(version) {
  const auto lineTotal = static_cast<std::size_t>(RequireSize(lineCount, "number of lines"));
  const auto cellTotal = static_cast<std::size_t>(RequireSize(cellSize, "number of cells per line"));
  lines_.assign(lineTotal, Line{std::vector<Cell>(cellTotal), LineState::unactive});
  if (!lines_.empty()) lines_.front().state = LineState::active;
}

GridPtr Grid::Place(std::int32_t id, std::span<const std::int32_t> code) const {
  std::vector<Line> lines = lines_;
  GridState state = state_;

  const auto active = std::ranges::find(lines, LineState::active, &Line::state);
  if (active != lines.end()) {
    auto& cells = active->cells;
    if (const auto free = std::ranges::find(cells, CellState::empty, &Cell::state); free != cells.end()) {
      *free = Cell{id, CellState::placed};
    }
    if (IsAllPlaced(cells)) {
      CheckCode(cells, code);
      active->state = LineState::completed;
      const auto next = std::next(active);
      if (IsAllOk(cells)) {
        state = GridState::find;
      } else if (next == lines.end()) {
        state = GridState::notFind;
      } else {
        next->cells = PrepareNextGuess(cells);
        next->state = LineState::active;
      }
    }
  }
  return std::make_shared<const Grid>(std::move(lines), state, version_);
}

std::int32_t Grid::LastCompletedLine() const noexcept {
  for (std::size_t i = lines_.size(); i-- > 0;) {
    if (lines_[i].state == LineState::completed) return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::vector<Cell>& Grid::CheckCode(std::vector<Cell>& cells, std::span<const std::int32_t> code) {
  RequireCodeLength(cells.size(), code.size());
  PinCounters claimed;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Cell& cell = cells[i];
    if (cell.id == code[i]) {
      cell.state = CellState::ok;
      continue;
    }
    const std::int32_t unmatched = IsNotInOrder(i, cell.id, cells, code);
    if (unmatched == 0) {
      cell.state = CellState::ko;
      continue;
    }
    // The unmatched occurrences go to the leftmost misplaced copies; the rest count for nothing.
    cell.state = claimed.Increment(cell.id) <= unmatched ? CellState::notInPlace : CellState::ko;
  }
  return cells;
}

std::int32_t Grid::IsNotInOrder(std::size_t index, std::int32_t id, std::span<const Cell> cells,
                                std::span<const std::int32_t> code) {
  RequireCodeLength(cells.size(), code.size());
  std::int32_t count = 0;
  for (std::size_t j = 0; j < code.size(); ++j) {
    if (j != index && code[j] == id && cells[j].id != id) ++count;
  }
  return count;
}

std::vector<Cell> Grid::PrepareNextGuess(std::span<const Cell> cells) {
  std::vector<Cell> next(cells.begin(), cells.end());
  for (Cell& cell : next) {
    if (cell.state != CellState::ok) cell = Cell{};
  }
  return next;
}

bool Grid::IsAllPlaced(std::span<const Cell> cells) noexcept {
  return std::ranges::none_of(cells, [](const Cell& c) { return c.state == CellState::empty; });
}

bool Grid::IsAllOk(std::span<const Cell> cells) noexcept {
  return std::ranges::all_of(cells, [](const Cell& c) { return c.state == CellState::ok; });
}

}  // namespace pinlock
