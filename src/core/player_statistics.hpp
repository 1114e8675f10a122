#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "persistence/document_object.hpp"

namespace pinlock {

// How well the player plays, over every board finished on this device: kept in the save as one
// record, so a kill between two figures can never leave them disagreeing.
struct PlayerStatistics {
  std::int32_t played = 0;  // boards won or lost
  std::int32_t won = 0;
  std::int32_t currentStreak = 0;  // wins since the last loss
  std::int32_t bestStreak = 0;
  std::vector<std::int32_t> winsByLines;  // [i]: wins that took i + 1 lines
  std::int32_t hardWins = 0;              // wins played in hard mode from the first pin
  std::int32_t hintWins = 0;              // wins with at least one hint

  static constexpr auto DocumentFields() {
    return std::tuple{DocumentField{"played", &PlayerStatistics::played},
                      DocumentField{"won", &PlayerStatistics::won},
                      DocumentField{"currentStreak", &PlayerStatistics::currentStreak},
                      DocumentField{"bestStreak", &PlayerStatistics::bestStreak},
                      DocumentField{"winsByLines", &PlayerStatistics::winsByLines},
                      DocumentField{"hardWins", &PlayerStatistics::hardWins},
                      DocumentField{"hintWins", &PlayerStatistics::hintWins}};
  }

  // Throws std::invalid_argument for fewer than one line.
  void RecordWin(std::int32_t lines, bool hard = false, bool hinted = false);
  void RecordLoss();

  // 0 to 1; 0 before the first board.
  [[nodiscard]] double WinRate() const noexcept;
  // Figures a damaged or edited save could hold (negative counts, more wins than boards) made sound.
  [[nodiscard]] PlayerStatistics Sanitised() const;

  friend bool operator==(const PlayerStatistics&, const PlayerStatistics&) = default;
};

}  // namespace pinlock
