/*
 * Registers two named targets with which a play script finds a point in the world. Both parse
 * their argument as a whole number and look up the answer when asked, so they follow the current
 * board: "cell" goes through the puzzle store's grid, "pin" through the triggers in the loaded
 * scenes. An argument that fits nothing gives no point.
 */
#include "game/offered_pin_targets.hpp"

#include <charconv>
#include <optional>
#include <vector>

#include "board/grid_size.hpp"
#include "board/pin_trigger.hpp"
#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/script_targets.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace pinlock {
namespace {

// The whole text must be a number: "3" gives 3, while "3a" and an empty text give nothing. "-1"
// does parse, so the callers deal with negatives.
std::optional<int> Number(const std::string& argument) {
  int value = -1;
  const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
  if (error != std::errc() || end != argument.data() + argument.size()) return std::nullopt;
  return value;
}

}  // namespace

void OfferedPinTargets::Start() {
  engine::ScriptTargets::RegisterWorld(kCellTarget, [](const std::string& argument) -> std::optional<glm::vec3> {
    const std::optional<int> cell = Number(argument);
    const GridPtr grid = MasterDux::State()->grid;
    if (!cell || !grid) return std::nullopt;
    const auto& lines = grid->lines();
    for (std::size_t l = 0; l < lines.size(); ++l) {
      if (lines[l].state != LineState::active) continue;
      // The cell is checked against the active line alone: with four cells, 0 to 3 are accepted.
      if (*cell < 0 || static_cast<std::size_t>(*cell) >= lines[l].cells.size()) return std::nullopt;
      return GridSize::GetWorldPos(static_cast<std::int32_t>(l), *cell, true);
    }
    return std::nullopt;
  }).AddTo(*this);
  engine::ScriptTargets::RegisterWorld(kTarget, [](const std::string& argument) -> std::optional<glm::vec3> {
    const std::optional<int> number = Number(argument);
    if (!number) return std::nullopt;
    const int order = *number;
    for (engine::Scene* scene : engine::World::Current().Scenes()) {
      for (engine::GameObject* root : scene->RootObjects()) {
        std::vector<PinTrigger*> triggers;
        root->GetComponentsInChildren(triggers);
        for (PinTrigger* t : triggers) {
          // Destroyed triggers are passed over, so one with the same order cannot answer for a
          // live one.
          if (t->m_order == order && !t->gameObject().IsDestroyed()) return t->transform().position();
        }
      }
    }
    return std::nullopt;
  }).AddTo(*this);
}

}  // namespace pinlock
