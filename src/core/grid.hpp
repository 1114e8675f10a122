#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/cell.hpp"
#include "core/grid_lines.hpp"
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
// All line states and cells sit in one flat block; a board made by Place shares one allocation with
// its shared_ptr's control block, so a placement costs a single allocation.
class Grid {
 public:
  // Holds the given values as they are. Throws std::invalid_argument when the lines differ in length.
  Grid(const std::vector<Line>& lines, GridState state, std::int32_t version);
  // A new empty board: line 0 active, every other line unactive. Throws std::invalid_argument on
  // a negative size.
  Grid(std::int32_t lineCount, std::int32_t cellSize, std::int32_t version);
  Grid(const Grid& other);
  Grid& operator=(const Grid& other);
  ~Grid() = default;

  // Only Place can name the tag: the copy it builds lives in `storage`, right behind the control block.
  struct PlacedCopy;
  Grid(const PlacedCopy&, const Grid& from, std::byte* const& storage) noexcept;

  [[nodiscard]] LinesView lines() const noexcept { return LinesView(states_, cells_, lineCount_, cellCount_); }
  [[nodiscard]] GridState state() const noexcept { return state_; }
  [[nodiscard]] std::int32_t version() const noexcept { return version_; }

  // Places one pin in the first free cell of the active line and scores the line when it became
  // full. Always a new object, also when nothing could be placed. This grid is never changed.
  // Throws std::invalid_argument when a full line has to be scored against a code of another length.
  [[nodiscard]] GridPtr Place(std::int32_t id, std::span<const std::int32_t> code) const;

  // Takes back the pin the player placed in cell `cell` of the active line: the pins placed after it
  // in that line move one free cell to the left, so the line still fills from the left (the carried
  // `ok` pins stay where they are) and its last placed cell is freed. Nothing else changes, version
  // included. nullptr when that cell holds no placed, unscored pin or the board is finished.
  [[nodiscard]] GridPtr TakeBack(std::int32_t cell) const;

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
  // Bytes of the flat block: every line state, then every cell line by line.
  [[nodiscard]] static std::size_t StorageBytes(std::size_t lineCount, std::size_t cellCount);
  [[nodiscard]] static std::unique_ptr<std::byte[]> NewStorage(std::size_t lineCount, std::size_t cellCount);
  void UseStorage(std::byte* storage) noexcept;
  void CopyStorageFrom(const Grid& other) noexcept;
  [[nodiscard]] std::span<Cell> MutableCells(std::size_t line) noexcept {
    return {cells_ + line * cellCount_, cellCount_};
  }
  void PlaceInPlace(std::int32_t id, std::span<const std::int32_t> code);

  std::size_t lineCount_ = 0;
  std::size_t cellCount_ = 0;
  LineState* states_ = nullptr;
  Cell* cells_ = nullptr;
  // Set for boards built by the constructors; a placed board's block belongs to its allocation.
  std::unique_ptr<std::byte[]> owned_;
  GridState state_ = GridState::inProgress;
  std::int32_t version_ = 0;
};

}  // namespace pinlock
