#include "game/level_progress_keeper.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "log/nbl.hpp"
#include "persistence/sql.hpp"
#include "persistence/user_db.hpp"

namespace pinlock {
namespace {

DocumentDB& UserStore() {
  UserDB* users = UserDB::Instance();
  if (users == nullptr) throw std::logic_error("the level in progress is kept without a UserDB in the scene");
  return users->db();
}

std::int32_t ScoredLines(const Grid& grid) {
  std::int32_t scored = 0;
  for (const auto& line : grid.lines()) scored += line.state == LineState::completed ? 1 : 0;
  return scored;
}

}  // namespace

void LevelProgressKeeper::Start() {
  MasterDux::Subject()
      .Subscribe([this](const MasterDux::Published& state) {
        if (state) Keep(*state);
      })
      .AddTo(*this);
}

void LevelProgressKeeper::Restore() {
  const auto state = MasterDux::State();
  m_boardVersion = state->grid->version();
  const bool first = !std::exchange(m_restored, true);
  const bool daily = state->level->isDaily();
  const bool backFromDaily = std::exchange(m_inDaily, daily) && !daily;
  if (daily) {
    PlayBack(m_daily, KeptBoard::daily, state->level->dailyDay());
    return;
  }
  if (first || backFromDaily) {
    PlayBack(m_level, KeptBoard::level, state->level->number());
    return;
  }
  // Later level starts (next, restart, skip) begin empty, and the board they replace is no longer kept.
  if (!m_level.kept.empty()) StoreLevelInProgress(UserStore(), m_level.kept = LevelInProgress{});
}

void LevelProgressKeeper::PlayBack(Slot& slot, KeptBoard board, std::int32_t id) {
  slot.kept = LoadLevelInProgress(UserStore(), board);
  slot.scoredLines = 0;
  if (slot.kept.empty()) return;
  const auto state = MasterDux::State();
  const auto& lines = state->grid->lines();
  const auto cells = lines.empty() ? 0 : static_cast<std::int32_t>(lines.front().cells.size());
  std::optional<std::string> mismatch;
  if (board == KeptBoard::level && id == m_unkeptLevel) {
    mismatch = "the guided level is never kept";
  } else if (board == KeptBoard::daily && slot.kept.level != id) {
    // Another day's daily left unfinished: that day is over for it, nothing went wrong.
    slot.kept = LevelInProgress{};
    StoreLevelInProgress(UserStore(), slot.kept, board);
    return;
  } else {
    mismatch = slot.kept.Mismatch(id, cells, static_cast<std::int32_t>(lines.size()), *state->guessline, *state->code);
  }
  if (mismatch) {
    if (const Nbl& l = Nbl::Get("LevelProgressKeeper"); l.e()) {
      l._e(std::string(board == KeptBoard::daily ? "the kept daily board does not fit day "
                                                 : "the kept board does not fit level ") +
           std::to_string(id) + " (" + *mismatch + "); it is dropped");
    }
    slot.kept = LevelInProgress{};
    StoreLevelInProgress(UserStore(), slot.kept, board);
    return;
  }
  for (const std::int32_t pin : slot.kept.placed) MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(pin));
}

void LevelProgressKeeper::Keep(const MasterState& state) {
  if (!m_restored || !state.grid || !state.level || !state.guessline || !state.code) return;
  if (state.grid->version() != m_boardVersion) return;
  const bool daily = state.level->isDaily();
  const KeptBoard board = daily ? KeptBoard::daily : KeptBoard::level;
  Slot& slot = daily ? m_daily : m_level;
  LevelInProgress now;
  if (daily) {
    now = LevelInProgress::Of(state.level->dailyDay(), *state.grid, *state.guessline, *state.code);
  } else if (state.level->number() != m_unkeptLevel) {
    now = LevelInProgress::Of(state.level->number(), *state.grid, *state.guessline, *state.code);
  }
  if (now.empty()) now = LevelInProgress{};
  if (now == slot.kept) return;
  // Written with every placement, in the frame that shows it: a sync to the disk there would cost more than
  // the frame. Unsynced, a kill still loses nothing, and a power loss at most the placements of the line being
  // filled: a board with a line more scored, or none kept, is written synced.
  DocumentDB& store = UserStore();
  const std::int32_t scored = ScoredLines(*state.grid);
  if (now.empty() || scored != slot.scoredLines) {
    StoreLevelInProgress(store, now, board);
  } else {
    const SqlUnsyncedCommits unsynced(store.dbManager());
    StoreLevelInProgress(store, now, board);
  }
  slot.scoredLines = scored;
  slot.kept = std::move(now);
}

}  // namespace pinlock
