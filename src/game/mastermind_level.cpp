/*
 * Turns a new level in the puzzle store into a new board. The subscription made at start compares
 * the published level's version with the last one handled and passes a changed level to Sync. Sync
 * generates the puzzle, from the daily row and the day's date or from the table row and the level
 * number, then hands sizes, offered row and code to the controller. The generation and the small
 * static draw helpers share one random generator.
 */
#include "game/mastermind_level.hpp"

#include "board/pin_pool.hpp"
#include "core/config.hpp"
#include "core/daily_puzzle.hpp"
#include "core/level_generator.hpp"
#include "core/master_dux.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "game/mastermind_controller.hpp"

namespace pinlock {

const MastermindLevel::Entry& MastermindLevel::GetEntry(std::int32_t number) const {
  if (Config::adMode) return m_adForcedEntry;
  return EntryForLevel(std::span<const EntryLevel>(m_entries), number,
                       [](const EntryLevel& row) -> const Entry& { return row.entry; });
}

std::int32_t MastermindLevel::GetValFromRand(std::int32_t a, std::int32_t b) {
  return ValueFromRange(engine::Random::Shared(), a, b);
}

PinList MastermindLevel::GetGuess(std::int32_t randAmount) {
  return DrawGuess(engine::Random::Shared(), PinPool::MaxPinId(), randAmount);
}

PinList MastermindLevel::GetCode(const PinList& guess, std::int32_t codeSize) {
  return DrawCode(engine::Random::Shared(), guess, codeSize);
}

void MastermindLevel::Start() {
  MasterDux::Stream()
      .Subscribe([this](const MasterDux::StoreType::Published& state) {
        if (state->level && state->level->version() != m_lastVersion) Sync(*state->level);
      })
      .AddTo(*this);
}

void MastermindLevel::Sync(const Level& level) {
  // Recorded before the checks below, so a level that cannot be started is logged once and not
  // again at each later publication of the same version.
  m_lastVersion = level.version();
  // Must come before the generation, which dereferences the optional daily row.
  if (level.isDaily() && !m_dailyEntry) {
    engine::Log::Error("level generator: the design has no daily lock");
    return;
  }
  const LevelPuzzle puzzle = level.isDaily() ? GenerateDailyPuzzle(*m_dailyEntry, DailyDateOf(level.dailyDay()),
                                                                   PinPool::MaxPinId(), engine::Random::Shared())
                                             : GeneratePuzzle(GetEntry(level.number()), level.number(),
                                                              PinPool::MaxPinId(), engine::Random::Shared());
  if (m_mastermindController == nullptr) {
    engine::Log::Error("level generator: no level controller to start level " + std::to_string(level.number()));
    return;
  }
  m_mastermindController->Create(puzzle.cells, puzzle.lines, puzzle.guess, puzzle.code);
}

}  // namespace pinlock
