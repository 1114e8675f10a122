#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "core/grid.hpp"
#include "persistence/document_object.hpp"

namespace pinlock {

class IDocumentDA;
class IDocumentDASet;

// One hint: the code's pin in one cell, shown as a ghost in that cell of the active line.
struct Hint {
  std::int32_t cell = 0;
  std::int32_t pin = 0;

  friend bool operator==(const Hint&, const Hint&) = default;
};

// The hints bought for the board being played, kept under "boardHints" beside the board in progress so
// a restart shows them again: the puzzle they belong to (its level and a digest of its code, never the
// code) and the hinted cells in the order they were bought.
struct BoardHints {
  std::int32_t level = 0;
  std::uint32_t codeCheck = 0;
  std::vector<std::int32_t> cells;

  static constexpr auto DocumentFields() {
    return std::tuple{DocumentField{"level", &BoardHints::level}, DocumentField{"codeCheck", &BoardHints::codeCheck},
                      DocumentField{"cells", &BoardHints::cells}};
  }

  // The hinted cells when this record belongs to that puzzle; none otherwise (another board's hints).
  [[nodiscard]] std::span<const std::int32_t> CellsFor(std::int32_t level, std::span<const std::int32_t> code) const;

  friend bool operator==(const BoardHints&, const BoardHints&) = default;
};

// The next hint for `grid`: the leftmost cell of the active line that the player does not know yet (not
// carried as ok, not hinted before), with the code's pin there. None when every cell is known, and on
// a finished board.
[[nodiscard]] std::optional<Hint> NextHint(const Grid& grid, std::span<const std::int32_t> code,
                                           std::span<const std::int32_t> hinted);

// The stored record; the empty one when the key is absent, and (logged) when its text is damaged.
[[nodiscard]] BoardHints LoadBoardHints(IDocumentDA& db);
void StoreBoardHints(IDocumentDA& db, const BoardHints& hints);
// Staged with other writes, so a hint and the coins it costs are kept in one transaction.
void StageBoardHints(IDocumentDASet& batch, const BoardHints& hints);

}  // namespace pinlock
