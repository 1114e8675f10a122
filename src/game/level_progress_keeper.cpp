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
  // Only the run's first level start plays a kept board back; later ones (next, restart, skip) begin
  // empty, and the board they replace is no longer kept.
  if (std::exchange(m_restored, true)) {
    if (!m_kept.empty()) StoreLevelInProgress(UserStore(), m_kept = LevelInProgress{});
    return;
  }
  m_kept = LoadLevelInProgress(UserStore());
  if (m_kept.empty()) return;
  const auto state = MasterDux::State();
  const auto& lines = state->grid->lines();
  const std::int32_t number = state->level->number();
  const auto cells = lines.empty() ? 0 : static_cast<std::int32_t>(lines.front().cells.size());
  std::optional<std::string> mismatch;
  if (number == m_unkeptLevel) {
    mismatch = "the guided level is never kept";
  } else {
    mismatch = m_kept.Mismatch(number, cells, static_cast<std::int32_t>(lines.size()), *state->guessline, *state->code);
  }
  if (mismatch) {
    if (const Nbl& l = Nbl::Get("LevelProgressKeeper"); l.e()) {
      l._e("the kept board does not fit level " + std::to_string(number) + " (" + *mismatch + "); it is dropped");
    }
    m_kept = LevelInProgress{};
    StoreLevelInProgress(UserStore(), m_kept);
    return;
  }
  for (const std::int32_t id : m_kept.placed) MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(id));
}

void LevelProgressKeeper::Keep(const MasterState& state) {
  if (!m_restored || !state.grid || !state.level || !state.guessline || !state.code) return;
  LevelInProgress now;
  if (state.level->number() != m_unkeptLevel) {
    now = LevelInProgress::Of(state.level->number(), *state.grid, *state.guessline, *state.code);
  }
  if (now.empty()) now = LevelInProgress{};
  if (now == m_kept) return;
  // Written with every placement, in the frame that shows it: a sync to the disk there would cost more than
  // the frame. Unsynced, a kill still loses nothing, and a power loss at most the placements of the line being
  // filled: a board with a line more scored, or none kept, is written synced.
  DocumentDB& store = UserStore();
  const std::int32_t scored = ScoredLines(*state.grid);
  if (now.empty() || scored != m_scoredLines) {
    StoreLevelInProgress(store, now);
  } else {
    const SqlUnsyncedCommits unsynced(store.dbManager());
    StoreLevelInProgress(store, now);
  }
  m_scoredLines = scored;
  m_kept = std::move(now);
}

}  // namespace pinlock
