/*
 * Holds a button back for m_delay after each enable: it turns transparent and stops reacting at
 * once, and a timer undoes both.
 */
#include "ui/widgets/button_delay_show.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/world.hpp"
#include "ui/widgets/watched.hpp"

namespace pinlock {

void ButtonDelayShow::OnEnable() {
  // The timer keeps these handles and asks them for the component again when it fires; a missing
  // button or group is skipped.
  Watched<engine::Button> button(gameObject().GetComponent<engine::Button>());
  Watched<engine::CanvasGroup> group(gameObject().GetComponent<engine::CanvasGroup>());
  if (engine::Button* b = button.get()) b->interactable = false;
  if (engine::CanvasGroup* g = group.get()) g->alpha = 0.0f;
  timer_ = engine::World::Current().After(
      m_delay,
      [button, group] {
        if (engine::Button* b = button.get()) b->interactable = true;
        // The group ends at alpha 1, whatever it had before.
        if (engine::CanvasGroup* g = group.get()) g->alpha = 1.0f;
      },
      LifeToken());
}

void ButtonDelayShow::OnDisable() {
  // A timer left from an earlier showing would release the button before its delay.
  engine::World::Current().CancelTimer(timer_);
}

}  // namespace pinlock
