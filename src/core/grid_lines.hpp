/*
 * Lets callers read a board's flat block as a sequence of lines without copying it. LinesView
 * holds pointers to the first state and first cell plus the two counts; indexing or iterating
 * builds a LineView by value, whose CellsView covers that line's stretch of cells. Comparisons go
 * by content, so boards in different memory can be equal, while ToLine and ToLines make owning
 * copies.
 */
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

#include "core/cell.hpp"
#include "core/line.hpp"

namespace pinlock {

// Read-only views of a board's lines. A board keeps all its cells in one flat block, so these
// views stay valid exactly as long as the Grid they came from; copy with ToLines() to keep them.

// The cells of one line.
class CellsView : public std::span<const Cell> {
 public:
  using std::span<const Cell>::span;
  // Implicit, so a plain span can be passed where a CellsView is expected; the inherited
  // constructors do not include one from the base itself.
  constexpr CellsView(std::span<const Cell> cells) noexcept : std::span<const Cell>(cells) {}

  friend bool operator==(CellsView a, CellsView b) noexcept {
    // Passing both ends makes views of different lengths unequal instead of reading past the
    // shorter one. Cells match when id and state both do.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
};

// One line: its cells and its state.
struct LineView {
  CellsView cells;
  LineState state = LineState::unactive;

  [[nodiscard]] Line ToLine() const { return Line{std::vector<Cell>(cells.begin(), cells.end()), state}; }

  friend bool operator==(const LineView& a, const LineView& b) noexcept {
    return a.state == b.state && a.cells == b.cells;
  }
  friend bool operator==(const LineView& a, const Line& b) noexcept {
    // Wraps the vector in a view, so comparing with an owning Line copies no cells.
    return a.state == b.state && a.cells == CellsView(b.cells);
  }
};

// Every line of a board, top to bottom.
class LinesView {
 public:
  // Dereferencing gives a temporary LineView, so loops take `auto` or `const auto&`; a plain
  // `auto&` does not bind.
  class Iterator {
   public:
    // Lines are made on the fly, so `->` hands out a pointer into a held copy.
    class Arrow {
     public:
      explicit Arrow(LineView line) noexcept : line_(line) {}
      // In `it->state` the Arrow lives until the end of the full expression. A pointer taken from
      // it must not be kept longer.
      const LineView* operator->() const noexcept { return &line_; }

     private:
      LineView line_;
    };

    using iterator_category = std::random_access_iterator_tag;
    using value_type = LineView;
    using difference_type = std::ptrdiff_t;
    using reference = LineView;
    using pointer = Arrow;

    Iterator() = default;
    Iterator(const LineState* state, const Cell* cells, std::size_t cellCount) noexcept
        : state_(state), cells_(cells), cellCount_(cellCount) {}

    LineView operator*() const noexcept { return LineView{CellsView(cells_, cellCount_), *state_}; }
    Arrow operator->() const noexcept { return Arrow(**this); }
    LineView operator[](difference_type n) const noexcept { return *(*this + n); }

    Iterator& operator++() noexcept { return *this += 1; }
    Iterator operator++(int) noexcept {
      Iterator before = *this;
      ++*this;
      return before;
    }
    Iterator& operator--() noexcept { return *this -= 1; }
    Iterator operator--(int) noexcept {
      Iterator before = *this;
      --*this;
      return before;
    }
    // Every other step goes through here, which keeps the two pointers on the same line. The cast
    // keeps the product signed: with 4 cells a line, n = -2 moves the cells back by 8 and the
    // states by 2.
    Iterator& operator+=(difference_type n) noexcept {
      state_ += n;
      cells_ += n * static_cast<difference_type>(cellCount_);
      return *this;
    }
    Iterator& operator-=(difference_type n) noexcept { return *this += -n; }
    friend Iterator operator+(Iterator it, difference_type n) noexcept { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) noexcept { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) noexcept { return it -= n; }
    // Distance and comparisons use the state pointer alone, because it moves by one per line even
    // when lines have no cells. Both iterators must come from the same board.
    friend difference_type operator-(const Iterator& a, const Iterator& b) noexcept { return a.state_ - b.state_; }
    friend bool operator==(const Iterator& a, const Iterator& b) noexcept { return a.state_ == b.state_; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) noexcept { return a.state_ <=> b.state_; }

   private:
    const LineState* state_ = nullptr;
    const Cell* cells_ = nullptr;
    std::size_t cellCount_ = 0;
  };

  using iterator = Iterator;
  using const_iterator = Iterator;
  using value_type = LineView;
  using size_type = std::size_t;

  LinesView() = default;
  LinesView(const LineState* states, const Cell* cells, std::size_t lineCount, std::size_t cellCount) noexcept
      : states_(states), cells_(cells), lineCount_(lineCount), cellCount_(cellCount) {}

  [[nodiscard]] std::size_t size() const noexcept { return lineCount_; }
  [[nodiscard]] bool empty() const noexcept { return lineCount_ == 0; }
  [[nodiscard]] Iterator begin() const noexcept { return Iterator(states_, cells_, cellCount_); }
  [[nodiscard]] Iterator end() const noexcept { return begin() + static_cast<std::ptrdiff_t>(lineCount_); }
  [[nodiscard]] LineView operator[](std::size_t line) const noexcept {
    return LineView{CellsView(cells_ + line * cellCount_, cellCount_), states_[line]};
  }
  [[nodiscard]] LineView front() const noexcept { return (*this)[0]; }
  // Needs at least one line, as front() does; with none, `lineCount_ - 1` wraps to the largest
  // size.
  [[nodiscard]] LineView back() const noexcept { return (*this)[lineCount_ - 1]; }

  // A copy that outlives the board.
  [[nodiscard]] std::vector<Line> ToLines() const {
    std::vector<Line> lines;
    lines.reserve(lineCount_);
    for (const LineView& line : *this) lines.push_back(line.ToLine());
    return lines;
  }

  friend bool operator==(const LinesView& a, const LinesView& b) noexcept {
    // A different number of lines makes the views unequal; otherwise lines are compared in order,
    // by state first and then by cells.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  const LineState* states_ = nullptr;
  const Cell* cells_ = nullptr;
  std::size_t lineCount_ = 0;
  std::size_t cellCount_ = 0;
};

}  // namespace pinlock
