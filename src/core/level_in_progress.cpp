/*
 * Turns an unfinished board into a small record and later decides whether that record still fits a
 * puzzle. Of keeps the sequence of placements instead of the cells, and Mismatch replays that
 * sequence through Grid::Place, so Of must leave out the pins the board carries over by itself.
 * Both run the code through CodeCheck, which lets the record be matched to a code it does not
 * contain. Loading and storing use one document key per kind of board.
 */
#include "core/level_in_progress.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "log/nbl.hpp"
#include "persistence/da.hpp"
#include "persistence/errors.hpp"

namespace pinlock {
namespace {

// These strings are keys in the save: after a rename, records already stored under the old key
// would no longer be found.
const char* Key(KeptBoard board) { return board == KeptBoard::daily ? "dailyInProgress" : "levelInProgress"; }
constexpr const char* kTag = "LevelInProgress";

void LogError(const std::string& message) {
  if (const Nbl& l = Nbl::Get(kTag); l.e()) l._e(message);
}

}  // namespace

std::uint32_t CodeCheck(std::span<const std::int32_t> code) noexcept {
  // FNV-1a over the ids: enough to tell another code from this one.
  std::uint32_t hash = 2166136261u;
  for (const std::int32_t id : code) {
    // Shifting takes the bytes lowest first whatever the machine's byte order, so a stored check
    // stays comparable across platforms.
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (static_cast<std::uint32_t>(id) >> shift) & 0xffu;
      hash *= 16777619u;
    }
  }
  return hash;
}

LevelInProgress LevelInProgress::Of(std::int32_t level, const Grid& grid, std::span<const std::int32_t> guess,
                                    std::span<const std::int32_t> code) {
  const auto& lines = grid.lines();
  LevelInProgress progress;
  // Returning before `level` is set leaves it 0, which empty() reads as nothing in progress.
  if (grid.state() != GridState::inProgress || lines.empty()) return progress;
  progress.level = level;
  progress.lines = static_cast<std::int32_t>(lines.size());
  progress.cells = static_cast<std::int32_t>(lines.front().cells.size());
  progress.guess.assign(guess.begin(), guess.end());
  progress.codeCheck = CodeCheck(code);
  for (std::size_t l = 0; l < lines.size() && lines[l].state != LineState::unactive; ++l) {
    for (std::size_t c = 0; c < lines[l].cells.size(); ++c) {
      const Cell& cell = lines[l].cells[c];
      if (cell.state == CellState::empty) continue;
      // An ok pin standing where the line before had the same ok pin was carried, not placed.
      const bool carried = l > 0 && lines[l - 1].cells[c].state == CellState::ok && cell.id == lines[l - 1].cells[c].id;
      if (!carried) progress.placed.push_back(cell.id);
    }
  }
  return progress;
}

std::optional<std::string> LevelInProgress::Mismatch(std::int32_t levelNumber, std::int32_t cellCount,
                                                     std::int32_t lineCount, std::span<const std::int32_t> offered,
                                                     std::span<const std::int32_t> code) const {
  if (level != levelNumber) return fmt::format("it is of level {}, not of level {}", level, levelNumber);
  if (cells != cellCount || lines != lineCount) {
    return fmt::format("its board is {}x{}, the level's {}x{}", lines, cells, lineCount, cellCount);
  }
  // The four-iterator form compares lengths too, so a shorter or longer row is a mismatch and
  // neither list is read past its end. Order counts as well.
  if (!std::equal(guess.begin(), guess.end(), offered.begin(), offered.end()))
    return std::string("its offered row is another");
  if (codeCheck != CodeCheck(code)) return std::string("its code is another");
  GridPtr grid = std::make_shared<const Grid>(lineCount, cellCount, 0);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (std::ranges::find(offered, placed[i]) == offered.end()) {
      return fmt::format("placement {} is pin {}, which the row does not offer", i + 1, placed[i]);
    }
    // Tested before each placement, this catches a replay that ends early; the same test after the
    // loop catches a last placement that finishes the level.
    if (grid->state() != GridState::inProgress) return fmt::format("the level ends before placement {}", i + 1);
    grid = grid->Place(placed[i], code);
  }
  if (grid->state() != GridState::inProgress) return std::string("its placements finish the level");
  return std::nullopt;
}

LevelInProgress LoadLevelInProgress(IDocumentDA& db, KeptBoard board) {
  const DAObject<LevelInProgress> stored(db, Key(board), LevelInProgress{});
  try {
    // Only damaged text and failed decryption become the empty record; other exceptions reach the
    // caller.
    return stored.Value();
  } catch (const FormatError& error) {
    LogError(std::string("unreadable level in progress, the level starts afresh: ") + error.what());
  } catch (const CipherError& error) {
    LogError(std::string("the level in progress does not decrypt, the level starts afresh: ") + error.what());
  }
  return LevelInProgress{};
}

void StoreLevelInProgress(IDocumentDA& db, const LevelInProgress& progress, KeptBoard board) {
  DAObject<LevelInProgress>(db, Key(board), LevelInProgress{}).Set(progress);
}

}  // namespace pinlock
