#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/cell.hpp"
#include "core/line.hpp"

namespace pinlock {

enum class GridState : std::int32_t {
  inProgress = 0,
  find = 1,     // a line was all ok: won
  notFind = 2,  // the last line was scored without a win: lost
};

class Grid;
// Boards are shared and never changed; a new object means a new board value.
using GridPtr = std::shared_ptr<const Grid>;

// The board of one level: a column of guess lines filled from line 0 and scored against a hidden code.
class Grid {
 public:
  // Holds the given values as they are.
  Grid(std::vector<Line> lines, GridState state, std::int32_t version);
  // A new empty board: line 0 active, every other line unactive. Throws std::invalid_argument on
  // a negative size.
  Grid(std::int32_t lineCount, std::int32_t cellSize, std::int32_t version);

  [[nodiscard]] const std::vector<Line>& lines() const noexcept { return lines_; }
  [[nodiscard]] GridState state() const noexcept { return state_; }
  [[nodiscard]] std::int32_t version() const noexcept { return version_; }

  // Places one pin in the first free cell of the active line and scores the line when it became
  // full. Always a new object, also when nothing could be placed. This grid is never changed.
  // Throws std::invalid_argument when a full line has to be scored against a code of another length.
  [[nodiscard]] GridPtr Place(std::int32_t id, std::span<const std::int32_t> code) const;

  // Index of the last completed line, -1 when there is none.
  [[nodiscard]] std::int32_t LastCompletedLine() const noexcept;

  // Scores a full line in place and returns it. Throws std::invalid_argument when the code is not
  // exactly as long as the line.
  static std::vector<Cell>& CheckCode(std::vector<Cell>& cells, std::span<const std::int32_t> code);
  // How many code positions other than `index` hold `id` without the guess holding `id` there too.
  [[nodiscard]] static std::int32_t IsNotInOrder(std::size_t index, std::int32_t id, std::span<const Cell> cells,
                                                 std::span<const std::int32_t> code);
  // The line to play next: ok cells kept, every other cell emptied.
  [[nodiscard]] static std::vector<Cell> PrepareNextGuess(std::span<const Cell> cells);
  [[nodiscard]] static bool IsAllPlaced(std::span<const Cell> cells) noexcept;
  [[nodiscard]] static bool IsAllOk(std::span<const Cell> cells) noexcept;

 private:
  std::vector<Line> lines_;
  GridState state_;
  std::int32_t version_;
};

}  // namespace pinlock
