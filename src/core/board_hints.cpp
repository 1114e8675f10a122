/*
 * Picks the next cell to reveal and keeps the record of revealed cells under one document key.
 * NextHint only computes a hint and stores nothing, so a cell that is missing from `hinted` is
 * offered again. Loading falls back to an empty record when the stored one cannot be read.
 */
#include "core/board_hints.hpp"

#include <algorithm>
#include <string>

#include "core/level_in_progress.hpp"
#include "log/nbl.hpp"
#include "persistence/da.hpp"
#include "persistence/errors.hpp"

namespace pinlock {
namespace {

constexpr const char* kKey = "boardHints";
constexpr const char* kTag = "BoardHints";

}  // namespace

std::span<const std::int32_t> BoardHints::CellsFor(std::int32_t forLevel, std::span<const std::int32_t> code) const {
  // Level and digest must both match. The span points into this record's `cells`, so it must not
  // outlive the record or a change to that list.
  if (level != forLevel || codeCheck != CodeCheck(code)) return {};
  return cells;
}

std::optional<Hint> NextHint(const Grid& grid, std::span<const std::int32_t> code,
                             std::span<const std::int32_t> hinted) {
  if (grid.state() != GridState::inProgress) return std::nullopt;
  for (const auto& line : grid.lines()) {
    if (line.state != LineState::active) continue;
    for (std::size_t c = 0; c < line.cells.size() && c < code.size(); ++c) {
      const auto cell = static_cast<std::int32_t>(c);
      // With cell 0 ok and cell 1 already hinted, the hint is cell 2 with code[2].
      if (line.cells[c].state == CellState::ok || std::ranges::find(hinted, cell) != hinted.end()) continue;
      return Hint{cell, code[c]};
    }
    return std::nullopt;
  }
  return std::nullopt;
}

BoardHints LoadBoardHints(IDocumentDA& db) {
  const DAObject<BoardHints> stored(db, kKey, BoardHints{});
  try {
    // Only the two errors caught below are absorbed; any other exception reaches the caller.
    return stored.Value();
  } catch (const FormatError& error) {
    if (const Nbl& l = Nbl::Get(kTag); l.e()) l._e(std::string("unreadable hints, dropped: ") + error.what());
  } catch (const CipherError& error) {
    if (const Nbl& l = Nbl::Get(kTag); l.e()) l._e(std::string("hints do not decrypt, dropped: ") + error.what());
  }
  return BoardHints{};
}

void StoreBoardHints(IDocumentDA& db, const BoardHints& hints) {
  DAObject<BoardHints>(db, kKey, BoardHints{}).Set(hints);
}

void StageBoardHints(IDocumentDASet& batch, const BoardHints& hints) { batch.Set(kKey, hints); }

}  // namespace pinlock
