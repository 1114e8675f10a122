#include "ui/panels/panel_interaction_renderer.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "ui/widgets/object_visibility.hpp"

namespace pinlock {

void PanelInteractionRenderer::Start() {
  group_ = Watched<engine::CanvasGroup>(gameObject().GetComponent<engine::CanvasGroup>());
  ObjectVisibility* visibility = ObjectVisibility::FindFor(gameObject());
  if (visibility == nullptr) return;
  visibility->observer()
      .Subscribe([this](const bool& visible) {
        if (engine::CanvasGroup* group = group_.get()) group->interactable = visible;
      })
      .AddTo(*this);
}

}  // namespace pinlock
