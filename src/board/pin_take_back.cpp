#include "board/pin_take_back.hpp"

#include <limits>
#include <vector>

#include "board/grid_size.hpp"
#include "board/pin.hpp"
#include "board/pin_target_controller.hpp"
#include "board/pin_trigger.hpp"
#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "services/game_sounds.hpp"
#include "services/vibration_service.hpp"

namespace pinlock {
namespace {

constexpr float kAtRest = 1e-3f;  // world units from its cell's centre

// The visible pin at rest at `where`, or nullptr.
Pin* PinAt(const std::vector<Pin*>& pins, glm::vec3 where) {
  for (Pin* pin : pins) {
    if (!pin->gameObject().activeInHierarchy() || pin->isGhost()) continue;
    if (glm::length(pin->transform().position() - where) < kAtRest) return pin;
  }
  return nullptr;
}

}  // namespace

bool TakeBackPinAt(const engine::Camera& camera, glm::vec2 position, glm::vec2 viewport) {
  const GridPtr grid = MasterDux::State()->grid;
  if (!grid || grid->state() != GridState::inProgress) return false;
  const auto& lines = grid->lines();
  std::int32_t line = -1;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (lines[l].state == LineState::active) line = static_cast<std::int32_t>(l);
  }
  if (line < 0) return false;
  const auto& cells = lines[static_cast<std::size_t>(line)].cells;

  // The placed cells of the line in the order they fill, and the one nearest the touch.
  std::vector<std::int32_t> placed;
  std::int32_t touched = -1;
  float nearest = kTakeBackRadius;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (cells[c].state != CellState::placed) continue;
    const auto cell = static_cast<std::int32_t>(c);
    placed.push_back(cell);
    const glm::vec3 screen = camera.WorldToScreenPoint(GridSize::GetWorldPos(line, cell, true), viewport);
    const float distance = glm::length(glm::vec2(screen) - position);
    if (screen.z > 0.0f && distance <= nearest) {
      nearest = distance;
      touched = cell;
    }
  }
  if (touched < 0) return false;

  std::vector<Pin*> all;
  engine::World::Current().FindObjectsOfType(all);
  std::vector<Pin*> resting;
  for (std::int32_t cell : placed) {
    Pin* pin = PinAt(all, GridSize::GetWorldPos(line, cell, true));
    // A pin still on its way would land where the board no longer has it.
    if (pin == nullptr) return false;
    resting.push_back(pin);
  }
  std::vector<PinTrigger*> triggers;
  engine::World::Current().FindObjectsOfType(triggers);
  const std::int32_t id = cells[static_cast<std::size_t>(touched)].id;
  PinTrigger* home = nullptr;
  for (PinTrigger* trigger : triggers) {
    if (trigger->m_id == id && !trigger->gameObject().IsDestroyed()) home = trigger;
  }

  MasterDux::Dispatch(PinPlaceReducer::ActionCreator::TakeBack(touched));
  const GridPtr after = MasterDux::State()->grid;
  if (after == grid) return false;
  PinTargetController::Target(*after);

  // The taken pin hops back down into its offered pin's socket and is put away when it gets there.
  std::size_t k = 0;
  while (placed[k] != touched) ++k;
  Pin* back = resting[k];
  const glm::vec3 from = back->transform().position();
  const glm::vec3 to = home != nullptr ? home->transform().position() + glm::vec3(0.0f, -1.0f, 0.0f) : from;
  back->Move(from, to, false);
  engine::World::Current().After(
      2.0 * Pin::kLegSeconds,
      [back, to] {
        // Unless the pool has handed it out again meanwhile (a new level), it rests in the socket.
        if (!back->isGhost() && glm::length(back->transform().position() - to) < kAtRest)
          back->gameObject().SetActive(false);
      },
      back->LifeToken());
  // The later ones each take the cell before theirs.
  for (std::size_t later = k + 1; later < placed.size(); ++later) {
    resting[later]->Move(resting[later]->transform().position(), GridSize::GetWorldPos(line, placed[later - 1], true),
                         false);
  }
  PlayGameSound(GameSound::Button);
  VibrationService::Pop();
  return true;
}

}  // namespace pinlock
