/*
 * Climbs from an object to its root and combines the live, enabled canvas groups it meets: alphas
 * multiply, while a single refusing group denies touches.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/game_object.hpp"

namespace engine {

float EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      // Groups of 0.5 and 0.4 give 0.2; with no group the result stays 1.
      if (group != nullptr && !group->IsDestroyed() && group->enabled()) alpha *= group->alpha;
    }
  }
  return alpha;
}

bool AcceptsTouches(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (group == nullptr || group->IsDestroyed() || !group->enabled()) continue;
      if (!group->interactable || !group->blocksRaycasts) return false;
    }
  }
  return true;
}

}  // namespace engine
