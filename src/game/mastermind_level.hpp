#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/level.hpp"
#include "core/level_entry.hpp"
#include "core/master_state.hpp"
#include "engine/component.hpp"

namespace pinlock {

class MastermindController;

// Generates the level whenever the level version in the puzzle store changes: the row of the level
// table and the level number seed the shared generator, from which the board size, the offered row
// and the code are drawn. A level number always gives the same puzzle, and so does a daily's date.
class MastermindLevel final : public engine::Component {
 public:
  using CellRand = LevelRange;
  using LineRand = LevelRange;
  using GuessRand = LevelRange;
  using Entry = LevelEntry;
  struct EntryLevel {
    Entry entry;
  };

  std::vector<EntryLevel> m_entries;  // ascending level, the first at level 1
  MastermindController* m_mastermindController = nullptr;
  std::int32_t m_lastVersion = -1;
  Entry m_adForcedEntry;              // every level's row while Config::adMode is on
  std::optional<Entry> m_dailyEntry;  // the daily lock's row; none: the design has no daily

  // The row for a level number; a number below the first row's level uses the first row.
  [[nodiscard]] const Entry& GetEntry(std::int32_t number) const;
  // a..b inclusive, from the shared generator.
  [[nodiscard]] static std::int32_t GetValFromRand(std::int32_t a, std::int32_t b);
  [[nodiscard]] static PinList GetGuess(std::int32_t randAmount);
  [[nodiscard]] static PinList GetCode(const PinList& guess, std::int32_t codeSize);
  void Sync(const Level& level);

 protected:
  void Start() override;
};

}  // namespace pinlock
