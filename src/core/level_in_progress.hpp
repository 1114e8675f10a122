#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/grid.hpp"
#include "persistence/document_object.hpp"

namespace pinlock {

class IDocumentDA;

// The level being played as the save keeps it under "levelInProgress", so quitting (or a kill) in
// the middle of a level brings the same board back: the puzzle it belongs to and the player's
// placements in order. Replaying the placements on the puzzle rebuilds the board exactly, scores
// included. `level` 0 (the empty record) means nothing is in progress.
struct LevelInProgress {
  std::int32_t level = 0;
  std::int32_t cells = 0;
  std::int32_t lines = 0;
  std::vector<std::int32_t> guess;   // the offered row
  std::uint32_t codeCheck = 0;       // a digest of the hidden code, so the record never holds it
  std::vector<std::int32_t> placed;  // pin ids in the order the player placed them

  static constexpr auto DocumentFields() {
    return std::tuple{
        DocumentField{"level", &LevelInProgress::level},         DocumentField{"cells", &LevelInProgress::cells},
        DocumentField{"lines", &LevelInProgress::lines},         DocumentField{"guess", &LevelInProgress::guess},
        DocumentField{"codeCheck", &LevelInProgress::codeCheck}, DocumentField{"placed", &LevelInProgress::placed}};
  }

  [[nodiscard]] bool empty() const noexcept { return level == 0 || placed.empty(); }

  // The record of a board: its placements are every pin the player put in, line by line, left to
  // right (pins carried from the line before were not placed). Empty for a finished board.
  [[nodiscard]] static LevelInProgress Of(std::int32_t level, const Grid& grid, std::span<const std::int32_t> guess,
                                          std::span<const std::int32_t> code);

  // Why the record cannot be played on this puzzle, or nothing when it can: another level, board size,
  // offered row or code; a placement of a pin the row does not offer; more placements than the board
  // takes, or a replay that ends the level.
  [[nodiscard]] std::optional<std::string> Mismatch(std::int32_t level, std::int32_t cellCount, std::int32_t lineCount,
                                                    std::span<const std::int32_t> offered,
                                                    std::span<const std::int32_t> code) const;

  friend bool operator==(const LevelInProgress&, const LevelInProgress&) = default;
};

[[nodiscard]] std::uint32_t CodeCheck(std::span<const std::int32_t> code) noexcept;

// Which board a record keeps: the level's, or the daily lock's under "dailyInProgress" (`level` is
// then the day's DailyNumber), so playing a daily leaves the level's kept board as it was.
enum class KeptBoard { level, daily };

// The stored record; the empty one when the key is absent, and (logged) when its text is damaged.
[[nodiscard]] LevelInProgress LoadLevelInProgress(IDocumentDA& db, KeptBoard board = KeptBoard::level);
void StoreLevelInProgress(IDocumentDA& db, const LevelInProgress& progress, KeptBoard board = KeptBoard::level);

}  // namespace pinlock
