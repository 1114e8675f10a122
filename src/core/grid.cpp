/*
 * Keeps a board in one flat block, line states first and cells behind them, and plays a move by
 * building a new board. Place copies the board into a block shared with its control block;
 * PlaceInPlace then fills a cell of the active line and, once the line is full, scores it and
 * opens the next line or ends the game. TakeBack works on a plain copy of the lines instead.
 * Scoring uses packed counters for short lines with small ids and otherwise falls back to a slower
 * pass that gives the same marks.
 */
#include "core/grid.hpp"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace pinlock {
namespace {

// Scoring reads the code at every cell's index, so a shorter code would be read past its end.
void RequireCodeLength(std::size_t cellCount, std::size_t codeLength) {
  if (cellCount == codeLength) return;
  throw std::invalid_argument("a line of " + std::to_string(cellCount) + " cells cannot be scored against a code of " +
                              std::to_string(codeLength) + " pins");
}

// Called from the initialiser list, so a negative size is refused before the cast could turn it
// into a huge unsigned one.
std::int32_t RequireSize(std::int32_t size, const char* what) {
  if (size < 0) throw std::invalid_argument(std::string("a board cannot have a negative ") + what);
  return size;
}

// Lines are short and hold few distinct pins, so a flat list beats a map here.
class PinCounters {
 public:
  // The returned count includes this call, so the first copy of a pin gets 1.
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

// Works for any pin ids; the per-pin counts below cover the ids the game deals.
void ScoreByClaims(std::span<Cell> cells, std::span<const std::int32_t> code) {
  PinCounters claimed;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Cell& cell = cells[i];
    if (cell.id == code[i]) {
      cell.state = CellState::ok;
      continue;
    }
    // Code 1 2 3 against guess 3 3 1: both 3s see one unmatched 3. The left one claims it first
    // and becomes notInPlace; the right one is the second claim, above the limit of one, and
    // becomes ko.
    const std::int32_t unmatched = Grid::IsNotInOrder(i, cell.id, cells, code);
    if (unmatched == 0) {
      cell.state = CellState::ko;
      continue;
    }
    // The unmatched occurrences go to the leftmost misplaced copies; the rest count for nothing.
    cell.state = claimed.Increment(cell.id) <= unmatched ? CellState::notInPlace : CellState::ko;
  }
}

// Per-pin counts for the ids the game deals (it has fewer kinds of pins): four bits a pin, ids
// below 16 in one word and the next 16 in another, so scoring never waits on memory.
class PinCounts {
 public:
  // Also the mask of one four-bit slot. A count of 16 would carry into the next pin's slot, so
  // longer lines take the general path.
  static constexpr std::size_t kMostPerPin = 15;

  // The cast makes a negative id a large number, so one comparison checks both ends of the range.
  [[nodiscard]] static bool Holds(std::int32_t id) noexcept { return static_cast<std::uint32_t>(id) < 32; }

  void Add(std::int32_t id) noexcept {
    if (id < 16) {
      low_ += One(id);
    } else {
      high_ += One(id);
    }
  }
  // Takes one count of `id` when there is one left.
  [[nodiscard]] bool Take(std::int32_t id) noexcept {
    return id < 16 ? TakeFrom(low_, One(id)) : TakeFrom(high_, One(id));
  }

 private:
  // Named words, not a reference picked at run time, keep both in registers.
  [[nodiscard]] static bool TakeFrom(std::uint64_t& word, std::uint64_t one) noexcept {
    // `one` times 15 covers the pin's whole slot. An empty slot must be refused, since subtracting
    // from it would borrow from the next pin.
    if ((word & one * kMostPerPin) == 0) return false;
    word -= one;
    return true;
  }
  [[nodiscard]] static std::uint64_t One(std::int32_t id) noexcept {
    // Id 18 has slot 2 in its word, so its unit is 1 shifted left by 8 bits, 256.
    return std::uint64_t{1} << (static_cast<std::uint32_t>(id) % 16 * 4);
  }

  std::uint64_t low_ = 0;
  std::uint64_t high_ = 0;
};

// The same marks as ScoreByClaims in two passes: count the code's pins not matched in place, then
// hand them out to the non-ok cells from the left.
void ScoreLine(std::span<Cell> cells, std::span<const std::int32_t> code) {
  RequireCodeLength(cells.size(), code.size());
  if (cells.size() > PinCounts::kMostPerPin) return ScoreByClaims(cells, code);
  PinCounts unmatched;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::int32_t id = cells[i].id;
    const std::int32_t pin = code[i];
    // Marks depend on ids alone, so the general path may start over from here.
    if (!PinCounts::Holds(id) || !PinCounts::Holds(pin)) return ScoreByClaims(cells, code);
    if (id == pin) {
      cells[i].state = CellState::ok;
    } else {
      unmatched.Add(pin);
    }
  }
  // The whole code has to be counted first, as a cell may match a pin further right. Code 1 1 2 2
  // against guess 1 2 1 1: the first cell is ok and one 1 and two 2s are left; the 2 and the next
  // 1 each take one, and the last 1 finds none and is ko.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Cell& cell = cells[i];
    if (cell.id == code[i]) continue;
    cell.state = unmatched.Take(cell.id) ? CellState::notInPlace : CellState::ko;
  }
}

// Hands out one block holding the control block, the Grid and then its line states and cells.
// The address of that tail goes to `storage` before the Grid is built.
template <class T>
class TailAllocator {
 public:
  using value_type = T;

  TailAllocator(std::size_t tailBytes, std::byte** storage) noexcept : tailBytes_(tailBytes), storage_(storage) {}
  template <class U>
  TailAllocator(const TailAllocator<U>& other) noexcept : tailBytes_(other.tailBytes_), storage_(other.storage_) {}

  // allocate_shared rebinds T to a type of its own that holds the control block and the Grid, so n
  // * sizeof(T) is the head and the tail starts behind it.
  T* allocate(std::size_t n) {
    const std::size_t head = RoundUp(n * sizeof(T));
    auto* block = static_cast<std::byte*>(::operator new(head + tailBytes_));
    *storage_ = block + head;
    return reinterpret_cast<T*>(block);
  }
  // The tail goes with the block, which lasts until the last shared or weak pointer lets go.
  void deallocate(T* block, std::size_t) noexcept { ::operator delete(static_cast<void*>(block)); }

  friend bool operator==(const TailAllocator& a, const TailAllocator& b) noexcept {
    return a.tailBytes_ == b.tailBytes_ && a.storage_ == b.storage_;
  }

 private:
  template <class U>
  friend class TailAllocator;

  // Keeps the tail aligned for both types stored in it: with an alignment of 4, 61 bytes become
  // 64.
  static constexpr std::size_t RoundUp(std::size_t bytes) noexcept {
    constexpr std::size_t align = alignof(Cell) > alignof(LineState) ? alignof(Cell) : alignof(LineState);
    return (bytes + align - 1) / align * align;
  }

  std::size_t tailBytes_;
  std::byte** storage_;  // read only while the board is built
};

}  // namespace

struct Grid::PlacedCopy {};

Grid::Grid(const std::vector<Line>& lines, GridState state, std::int32_t version)
    : lineCount_(lines.size()),
      cellCount_(lines.empty() ? 0 : lines.front().cells.size()),
      state_(state),
      version_(version) {
  // The copy below relies on equal lengths, because a longer line would run over into the cells of
  // the next.
  for (const Line& line : lines) {
    if (line.cells.size() != cellCount_) throw std::invalid_argument("every line of a board needs as many cells");
  }
  owned_ = NewStorage(lineCount_, cellCount_);
  UseStorage(owned_.get());
  for (std::size_t l = 0; l < lineCount_; ++l) {
    states_[l] = lines[l].state;
    std::copy(lines[l].cells.begin(), lines[l].cells.end(), MutableCells(l).begin());
  }
}

// owned_ is declared after the two counts, so both are set when NewStorage reads them.
Grid::Grid(std::int32_t lineCount, std::int32_t cellSize, std::int32_t version)
    : lineCount_(static_cast<std::size_t>(RequireSize(lineCount, "number of lines"))),
      cellCount_(static_cast<std::size_t>(RequireSize(cellSize, "number of cells per line"))),
      owned_(NewStorage(lineCount_, cellCount_)),
      state_(GridState::inProgress),
      version_(version) {
  UseStorage(owned_.get());
  std::fill_n(states_, lineCount_, LineState::unactive);
  std::fill_n(cells_, lineCount_ * cellCount_, Cell{});
  // A board of no lines has no active line, so Place returns an unchanged copy of it.
  if (lineCount_ > 0) states_[0] = LineState::active;
}

// The copy owns a block of its own even when `other` is a placed board, whose cells vanish with
// its allocation.
Grid::Grid(const Grid& other)
    : lineCount_(other.lineCount_),
      cellCount_(other.cellCount_),
      owned_(NewStorage(lineCount_, cellCount_)),
      state_(other.state_),
      version_(other.version_) {
  UseStorage(owned_.get());
  CopyStorageFrom(other);
}

Grid& Grid::operator=(const Grid& other) {
  if (this == &other) return *this;
  // Allocating before any member changes leaves this board as it was if the allocation throws.
  auto storage = NewStorage(other.lineCount_, other.cellCount_);
  lineCount_ = other.lineCount_;
  cellCount_ = other.cellCount_;
  owned_ = std::move(storage);
  UseStorage(owned_.get());
  CopyStorageFrom(other);
  state_ = other.state_;
  version_ = other.version_;
  return *this;
}

// `storage` is a reference because allocate_shared receives its arguments before it allocates: a
// pointer passed by value would still be null, while the reference shows the address the allocator
// has just written.
Grid::Grid(const PlacedCopy&, const Grid& from, std::byte* const& storage) noexcept
    : lineCount_(from.lineCount_), cellCount_(from.cellCount_), state_(from.state_), version_(from.version_) {
  UseStorage(storage);
  CopyStorageFrom(from);
}

std::size_t Grid::StorageBytes(std::size_t lineCount, std::size_t cellCount) {
  constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
  // Both limits are checked by division, since the products themselves could wrap round. lineBytes
  // is never 0, as it includes a line state.
  if (cellCount > (most - sizeof(LineState)) / sizeof(Cell)) throw std::length_error("a board too large to hold");
  const std::size_t lineBytes = sizeof(LineState) + cellCount * sizeof(Cell);
  if (lineCount > most / lineBytes) throw std::length_error("a board too large to hold");
  return lineCount * lineBytes;
}

std::unique_ptr<std::byte[]> Grid::NewStorage(std::size_t lineCount, std::size_t cellCount) {
  return std::unique_ptr<std::byte[]>(new std::byte[StorageBytes(lineCount, cellCount)]);
}

// lineCount_ must be set beforehand, because it fixes where the cells begin.
void Grid::UseStorage(std::byte* storage) noexcept {
  static_assert(sizeof(LineState) % alignof(Cell) == 0, "cells follow the line states unpadded");
  states_ = reinterpret_cast<LineState*>(storage);
  cells_ = reinterpret_cast<Cell*>(storage + lineCount_ * sizeof(LineState));
}

// Both boards must already have the same dimensions; only this board's counts are used.
void Grid::CopyStorageFrom(const Grid& other) noexcept {
  std::copy_n(other.states_, lineCount_, states_);
  std::copy_n(other.cells_, lineCount_ * cellCount_, cells_);
}

GridPtr Grid::Place(std::int32_t id, std::span<const std::int32_t> code) const {
  std::byte* storage = nullptr;
  const TailAllocator<Grid> allocator(StorageBytes(lineCount_, cellCount_), &storage);
  auto next = std::allocate_shared<Grid>(allocator, PlacedCopy{}, *this, storage);
  // The copy is still unshared here, so it may change; if scoring throws, it is discarded and this
  // board is untouched.
  next->PlaceInPlace(id, code);
  return next;
}

void Grid::PlaceInPlace(std::int32_t id, std::span<const std::int32_t> code) {
  LineState* const statesEnd = states_ + lineCount_;
  LineState* const active = std::find(states_, statesEnd, LineState::active);
  if (active == statesEnd) return;
  const auto line = static_cast<std::size_t>(active - states_);
  const std::span<Cell> cells = MutableCells(line);
  const auto free = std::find_if(cells.begin(), cells.end(), [](const Cell& c) { return c.state == CellState::empty; });
  // An active line handed in already full takes no pin and is scored at once.
  if (free != cells.end()) {
    *free = Cell{id, CellState::placed};
    // `free` is the first empty cell, so only the cells behind it can still be empty.
    if (!IsAllPlaced({std::next(free), cells.end()})) return;
  }
  ScoreLine(cells, code);
  states_[line] = LineState::completed;
  // Tested before the last-line case, so a win on the last line is a win.
  if (IsAllOk(cells)) {
    state_ = GridState::find;
  } else if (line + 1 == lineCount_) {
    state_ = GridState::notFind;
  } else {
    const std::span<Cell> nextCells = MutableCells(line + 1);
    // Code 1 2 3 with guess 1 3 3 opens the next line as 1, empty, 3, and the next pin goes into
    // the middle cell.
    for (std::size_t c = 0; c < cellCount_; ++c) nextCells[c] = cells[c].state == CellState::ok ? cells[c] : Cell{};
    states_[line + 1] = LineState::active;
  }
}

GridPtr Grid::TakeBack(std::int32_t cell) const {
  if (state_ != GridState::inProgress) return nullptr;
  const LineState* const active = std::find(states_, states_ + lineCount_, LineState::active);
  if (active == states_ + lineCount_ || cell < 0 || static_cast<std::size_t>(cell) >= cellCount_) return nullptr;
  const auto line = static_cast<std::size_t>(active - states_);
  // Past this check the cell is sure to be in the `free` list below, so that list is not empty and
  // the search finds it.
  if (cells_[line * cellCount_ + static_cast<std::size_t>(cell)].state != CellState::placed) return nullptr;
  std::vector<Line> copy = lines().ToLines();
  std::vector<Cell>& cells = copy[line].cells;
  // The cells the player fills (all but the carried ok ones), left to right; the placed pins are
  // the first of them.
  std::vector<std::size_t> free;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (cells[c].state != CellState::ok) free.push_back(c);
  }
  const auto from =
      static_cast<std::size_t>(std::find(free.begin(), free.end(), static_cast<std::size_t>(cell)) - free.begin());
  // With placed 5, ok 7, placed 6, placed 8 and an empty cell, `free` is 0, 2, 3, 4. Taking back
  // cell 0 moves 6 to cell 0 and 8 to cell 2, the 7 stays, and cell 3 becomes empty.
  for (std::size_t k = from; k + 1 < free.size(); ++k) cells[free[k]] = cells[free[k + 1]];
  cells[free.back()] = Cell{};
  return std::make_shared<const Grid>(copy, state_, version_);
}

std::int32_t Grid::LastCompletedLine() const noexcept {
  // The test comes before the decrement, so the unsigned index reaches 0 without wrapping and a
  // board of no lines gives -1.
  for (std::size_t i = lineCount_; i-- > 0;) {
    if (states_[i] == LineState::completed) return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::vector<Cell>& Grid::CheckCode(std::vector<Cell>& cells, std::span<const std::int32_t> code) {
  ScoreLine(cells, code);
  return cells;
}

std::int32_t Grid::IsNotInOrder(std::size_t index, std::int32_t id, std::span<const Cell> cells,
                                std::span<const std::int32_t> code) {
  RequireCodeLength(cells.size(), code.size());
  std::int32_t count = 0;
  for (std::size_t j = 0; j < code.size(); ++j) {
    // Code 1 1 2 and guess 2 1 1, asked for id 1 at index 2: position 0 counts, position 1 is
    // matched in place, so the result is 1.
    if (j != index && code[j] == id && cells[j].id != id) ++count;
  }
  return count;
}

// PlaceInPlace applies the same carry-over rule directly to the flat block, so a change to the
// rule belongs in both.
std::vector<Cell> Grid::PrepareNextGuess(std::span<const Cell> cells) {
  std::vector<Cell> next(cells.begin(), cells.end());
  for (Cell& cell : next) {
    if (cell.state != CellState::ok) cell = Cell{};
  }
  return next;
}

// True for an empty span, which PlaceInPlace needs when the pin went into the line's last cell.
bool Grid::IsAllPlaced(std::span<const Cell> cells) noexcept {
  return std::ranges::none_of(cells, [](const Cell& c) { return c.state == CellState::empty; });
}

bool Grid::IsAllOk(std::span<const Cell> cells) noexcept {
  return std::ranges::all_of(cells, [](const Cell& c) { return c.state == CellState::ok; });
}

}  // namespace pinlock
