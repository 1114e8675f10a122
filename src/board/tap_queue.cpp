#include "board/tap_queue.hpp"

#include <typeinfo>

#include "board/grid_size.hpp"
#include "board/offered_row_shade.hpp"
#include "board/pin.hpp"
#include "board/pin_pool.hpp"
#include "board/pin_trigger.hpp"
#include "board/touch_input.hpp"
#include "core/hard_mode_rule.hpp"
#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "services/game_sounds.hpp"
#include "services/vibration_service.hpp"
#include "ui/panels/hard_mode_notice_renderer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {
namespace {

struct CellAt {
  std::int32_t line = -1;
  std::int32_t cell = -1;
};

// The k-th empty cell of the active line, counted from the left; line -1 when there is none.
CellAt EmptyCell(const Grid& grid, std::size_t k) {
  const auto& lines = grid.lines();
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (lines[l].state != LineState::active) continue;
    const auto& cells = lines[l].cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (cells[c].state != CellState::empty) continue;
      if (k-- == 0) return {static_cast<std::int32_t>(l), static_cast<std::int32_t>(c)};
    }
    return {};
  }
  return {};
}

bool HardModeOn() {
  const engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr || world->Registered(typeid(UIDux)) == nullptr) return false;
  const SettingsPtr& settings = UIDux::State()->settings;
  return settings && settings->hardOn;
}

TapQueue* QueueInScene() {
  engine::World* world = engine::World::CurrentOrNull();
  return world != nullptr ? static_cast<TapQueue*>(world->Registered(typeid(TapQueue))) : nullptr;
}

}  // namespace

bool TapQueue::Tap(PinTrigger& trigger) {
  if (TapQueue* queue = QueueInScene()) return queue->_Tap(trigger);
  // A scene without a queue places what can be placed now.
  if (RefusedByHardMode(trigger, {})) return false;
  trigger.Place();
  return true;
}

bool TapQueue::RefusedByHardMode(const PinTrigger& trigger, std::span<const std::int32_t> waiting) {
  // The guided level follows its own script.
  if (trigger.m_tuto != nullptr || !HardModeOn()) return false;
  const auto state = MasterDux::State();
  if (!state->guessline || state->grid->state() != GridState::inProgress) return false;
  const Grid& grid = *state->grid;
  const CellAt at = EmptyCell(grid, waiting.size());
  if (at.line < 0) return false;
  // The line as it will stand when the waiting taps have landed.
  const auto cells = grid.lines()[static_cast<std::size_t>(at.line)].cells;
  std::vector<std::int32_t> line(cells.size(), 0);
  for (std::size_t c = 0; c < cells.size(); ++c) line[c] = cells[c].id;
  for (std::size_t k = 0; k < waiting.size(); ++k) line[static_cast<std::size_t>(EmptyCell(grid, k).cell)] = waiting[k];
  const auto refusal = HardModeRule(*state->guessline, grid).Check(line, at.cell, trigger.m_id);
  if (!refusal) return false;
  Refuse();
  HardModeNoticeRenderer::Show(*refusal);
  return true;
}

bool TapQueue::IsIdle() {
  const TapQueue* queue = QueueInScene();
  return queue == nullptr || queue->m_waiting.empty();
}

void TapQueue::Refuse() {
  VibrationService::Nope();
  PlayGameSound(GameSound::Refused);
  if (auto* shade = engine::World::Current().FindObjectOfType<OfferedRowShade>()) shade->Refused();
}

bool TapQueue::_Tap(PinTrigger& trigger) {
  const GridPtr& grid = MasterDux::State()->grid;
  if (grid->version() != m_boardVersion) Clear();
  m_boardVersion = grid->version();
  if (grid->state() != GridState::inProgress) {
    // A tap on a won board hurries the celebration on; it refuses nothing.
    if (grid->state() == GridState::notFind) Refuse();
    return false;
  }
  std::vector<std::int32_t> waiting;
  waiting.reserve(m_waiting.size());
  for (const Waiting& w : m_waiting) waiting.push_back(w.id);
  if (RefusedByHardMode(trigger, waiting)) return false;
  // Without a pin to send (a pool too small for the level table) the trigger reports it; waiting
  // would hold up every tap behind it.
  if (trigger.m_pinCurrent == nullptr || (m_waiting.empty() && !TouchInput::IsPaused() && trigger.CanPlace())) {
    trigger.Place();
    return true;
  }
  if (static_cast<std::int32_t>(m_waiting.size()) >= FreeCells()) {
    Refuse();
    return false;
  }
  Pin* ghost = PinPool::GetPin(trigger.m_id);
  if (ghost != nullptr) {
    const CellAt at = EmptyCell(*grid, m_waiting.size());
    ghost->SetGhost(true, kGhostAlpha);
    ghost->Sync(GridSize::GetWorldPos(at.line, at.cell, true));
    ghost->gameObject().SetActive(true);
  }
  m_waiting.push_back({&trigger, trigger.LifeToken(), trigger.m_id, ghost});
  return true;
}

void TapQueue::Update() {
  if (m_waiting.empty()) return;
  const GridPtr& grid = MasterDux::State()->grid;
  if (grid->version() != m_boardVersion || grid->state() != GridState::inProgress) {
    Clear();
    return;
  }
  PlaceDue();
}

void TapQueue::PlaceDue() {
  bool changed = false;
  while (!m_waiting.empty()) {
    const Waiting head = m_waiting.front();
    const bool gone = head.triggerLife.expired() || head.trigger->m_pinCurrent == nullptr;
    if (!gone && (TouchInput::IsPaused() || !head.trigger->CanPlace())) break;
    m_waiting.erase(m_waiting.begin());
    ReleaseGhost(head.ghost);
    changed = true;
    if (!gone) head.trigger->Place();
    if (MasterDux::State()->grid->state() != GridState::inProgress) {
      Clear();
      return;
    }
  }
  if (!changed) return;
  // A tap the tutorial turned down leaves its cell to the next one: the ghosts move up.
  const Grid& grid = *MasterDux::State()->grid;
  for (std::size_t k = 0; k < m_waiting.size(); ++k) {
    const CellAt at = EmptyCell(grid, k);
    if (m_waiting[k].ghost != nullptr && at.line >= 0)
      m_waiting[k].ghost->Sync(GridSize::GetWorldPos(at.line, at.cell, true));
  }
}

void TapQueue::Clear() {
  for (const Waiting& waiting : m_waiting) ReleaseGhost(waiting.ghost);
  m_waiting.clear();
}

void TapQueue::ReleaseGhost(Pin* ghost) {
  // A pin the level start switched off may already be back in use, as a real pin: leave it be.
  if (ghost == nullptr || !ghost->isGhost()) return;
  ghost->SetGhost(false);
  ghost->gameObject().SetActive(false);
}

std::int32_t TapQueue::FreeCells() {
  std::int32_t free = 0;
  const Grid& grid = *MasterDux::State()->grid;
  while (EmptyCell(grid, static_cast<std::size_t>(free)).line >= 0) ++free;
  return free;
}

}  // namespace pinlock
