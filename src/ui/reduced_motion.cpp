/*
 * Answers from the live UI state, checking for a registered UIDux first because UIDux::State()
 * throws without one.
 */
#include "ui/reduced_motion.hpp"

#include <typeinfo>

#include "engine/world.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

bool ReducedMotion() {
  const engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr || world->Registered(typeid(UIDux)) == nullptr) return false;
  return UIDux::State()->settings->reducedMotion;
}

}  // namespace pinlock
