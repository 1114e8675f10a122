#include "board/hint_ghost_renderer.hpp"

#include <algorithm>
#include <typeinfo>

#include "board/grid_size.hpp"
#include "board/pin.hpp"
#include "board/pin_pool.hpp"
#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "persistence/user_db.hpp"

namespace pinlock {
namespace {

HintGhostRenderer* InScene() {
  engine::World* world = engine::World::CurrentOrNull();
  return world != nullptr ? static_cast<HintGhostRenderer*>(world->Registered(typeid(HintGhostRenderer))) : nullptr;
}

bool HasMoves(const Grid& grid) {
  for (const auto& line : grid.lines()) {
    if (line.state == LineState::completed) return true;
    for (const Cell& cell : line.cells)
      if (cell.state == CellState::placed) return true;
  }
  return false;
}

std::vector<Hint> StoredHints() {
  const auto state = MasterDux::State();
  UserDB* users = UserDB::Instance();
  if (!state->level || !state->code || users == nullptr) return {};
  const BoardHints record = LoadBoardHints(users->db());
  std::vector<Hint> hints;
  for (const std::int32_t cell : record.CellsFor(state->level->number(), *state->code)) {
    if (cell >= 0 && static_cast<std::size_t>(cell) < state->code->size())
      hints.push_back({cell, (*state->code)[static_cast<std::size_t>(cell)]});
  }
  return hints;
}

}  // namespace

std::vector<Hint> HintGhostRenderer::Current() {
  const HintGhostRenderer* self = InScene();
  return self != nullptr ? self->hints_ : std::vector<Hint>{};
}

void HintGhostRenderer::Refresh() {
  if (HintGhostRenderer* self = InScene()) {
    self->hints_ = StoredHints();
    self->Sync();
  }
}

void HintGhostRenderer::Start() {
  MasterDux::Stream()
      .Subscribe([this](const MasterDux::Published& state) {
        // Version 0 is the empty board before the first level is made.
        if (!state || !state->grid || state->grid->version() == 0) return;
        if (state->grid->version() == boardVersion_) {
          if (state->grid->state() != GridState::inProgress) DropStored();
          Sync();
          return;
        }
        // The run's first board may be one played back, with the hints bought for it; every later
        // new board (the next level, the same one again) starts without.
        const bool first = boardVersion_ < 0;
        boardVersion_ = state->grid->version();
        hints_ = first || HasMoves(*state->grid) ? StoredHints() : std::vector<Hint>{};
        Sync();
      })
      .AddTo(*this);
}

void HintGhostRenderer::DropStored() {
  // The hints stay shown for what is left of the board (and counted with its win); the save forgets
  // them, so the same puzzle started again, in this run or the next, starts without.
  if (hints_.empty() || dropped_ == boardVersion_) return;
  dropped_ = boardVersion_;
  if (UserDB* users = UserDB::Instance()) StoreBoardHints(users->db(), BoardHints{});
}

void HintGhostRenderer::Sync() {
  const GridPtr& grid = MasterDux::State()->grid;
  std::vector<Shown> wanted;
  if (grid && grid->state() == GridState::inProgress) {
    const auto& lines = grid->lines();
    for (std::size_t l = 0; l < lines.size(); ++l) {
      if (lines[l].state != LineState::active) continue;
      for (const Hint& hint : hints_) {
        const auto cell = static_cast<std::size_t>(hint.cell);
        if (cell < lines[l].cells.size() && lines[l].cells[cell].state == CellState::empty)
          wanted.push_back({hint, static_cast<std::int32_t>(l), nullptr});
      }
    }
  }
  const bool same = std::equal(wanted.begin(), wanted.end(), ghosts_.begin(), ghosts_.end(),
                               [](const Shown& a, const Shown& b) { return a.hint == b.hint && a.line == b.line; });
  if (same) return;
  Hide();
  for (Shown& shown : wanted) {
    shown.pin = PinPool::GetPin(shown.hint.pin);
    if (shown.pin == nullptr) continue;
    shown.pin->SetGhost(true, kGhostAlpha);
    shown.pin->Sync(GridSize::GetWorldPos(shown.line, shown.hint.cell, true));
    shown.pin->gameObject().SetActive(true);
  }
  ghosts_ = std::move(wanted);
}

void HintGhostRenderer::Hide() {
  for (const Shown& shown : ghosts_) {
    // A pin the level start switched off may be back in use as a real one: leave it be.
    if (shown.pin == nullptr || !shown.pin->isGhost()) continue;
    shown.pin->SetGhost(false);
    shown.pin->gameObject().SetActive(false);
  }
  ghosts_.clear();
}

}  // namespace pinlock
