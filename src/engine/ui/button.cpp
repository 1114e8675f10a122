/*
 * Clicks pass only while the button itself and every live, enabled canvas group from its object up
 * to the root allow it, checked afresh on each call.
 */
#include "engine/ui/button.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine {

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (group != nullptr && !group->IsDestroyed() && group->enabled() && !group->interactable) return false;
    }
  }
  return true;
}

void Button::Click() {
  if (IsInteractable()) clicked_.OnNext(Unit{});
}

}  // namespace engine
