/*
 * Waits, frame by frame, for the board to accept a touch, logs that once and then switches itself
 * off. The checks are ordered: each later step reads objects that an earlier one has found
 * present.
 */
#include "game/board_ready_signal.hpp"

#include <fmt/format.h>

#include <typeinfo>

#include "board/pin_trigger.hpp"
#include "board/touch_input.hpp"
#include "core/master_dux.hpp"
#include "engine/log.hpp"
#include "engine/script_targets.hpp"
#include "engine/world.hpp"
#include "game/offered_pin_targets.hpp"

namespace pinlock {

void BoardReadySignal::Update() {
  if (!BoardTakesTouches()) return;
  // The level needs no null check here, because BoardTakesTouches has just found one.
  engine::Log::Info(fmt::format("{}: level {}", kLine, MasterDux::State()->level->number()));
  // Said once: nothing more to watch for.
  SetEnabled(false);
}

bool BoardReadySignal::BoardTakesTouches() {
  const engine::World& world = engine::World::Current();
  // Looked up without the singletons' Instance(), which warns while the scene is still being built.
  const auto* input = static_cast<const TouchInput*>(world.Registered(typeid(TouchInput)));
  if (input == nullptr || !input->isActiveAndEnabled() || world.Registered(typeid(MasterDux)) == nullptr) return false;
  const auto state = MasterDux::State();
  if (!state->grid || !state->level || state->grid->version() < 1) return false;
  const auto pin = engine::ScriptTargets::Resolve(world, OfferedPinTargets::kTarget, "0", input->m_viewport);
  if (!pin.point) return false;
  // Looks the point up again through the input: a pin can resolve to a point where no trigger
  // answers.
  const PinTrigger* trigger = input->TriggerAt(*pin.point);
  return trigger != nullptr && trigger->CanPlace();
}

}  // namespace pinlock
