#include "game/level_progress_keeper.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "log/nbl.hpp"
#include "persistence/user_db.hpp"

namespace pinlock {
namespace {

IDocumentDA& UserStore() {
  UserDB* users = UserDB::Instance();
  if (users == nullptr) throw std::logic_error("the level in progress is kept without a UserDB in the scene");
  return users->db();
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
  StoreLevelInProgress(UserStore(), now);
  m_kept = std::move(now);
}

}  // namespace pinlock
