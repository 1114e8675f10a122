/*
 * Gives the object's canvas group to the fade on awake; Show then runs it with the instance's
 * current times and life token.
 */
#include "ui/panels/copied_toast_renderer.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"

namespace pinlock {

void CopiedToastRenderer::Show() {
  if (CopiedToastRenderer* toast = Instance())
    toast->flash_.Flash(toast->m_fadeSeconds, toast->m_showSeconds, toast->LifeToken());
}

void CopiedToastRenderer::SingletonAwake() { flash_.Attach(gameObject().GetComponent<engine::CanvasGroup>()); }

}  // namespace pinlock
