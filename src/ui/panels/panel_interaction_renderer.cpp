/*
 * Keeps a canvas group closed to input until the panel's show tweens have had time to end. Awake
 * closes the group, works out that time from the tweens under the content and follows the
 * visibility. On a show, Sync opens the group by timer; on a hide it closes it at once.
 */
#include "ui/panels/panel_interaction_renderer.hpp"

#include <algorithm>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/world.hpp"
#include "ui/widgets/object_visibility.hpp"
#include "ui/widgets/opacity_tween.hpp"
#include "ui/widgets/ui_panel_tween.hpp"

namespace pinlock {
namespace {

// The tweens of this visibility only: a page nested in the panel shows on its own.
template <class Tween>
float LongestShow(const ObjectVisibility& visibility, const engine::GameObject& content) {
  std::vector<Tween*> tweens;
  content.GetComponentsInChildren(tweens, true);
  float longest = 0.0f;
  for (const Tween* tween : tweens) {
    if (ObjectVisibility::FindFor(tween->gameObject()) != &visibility) continue;
    // The latest end counts, not the sum: waits and durations of 0.1 + 0.3 and 0.2 + 0.4 give 0.6.
    longest = std::max(longest, tween->m_waitAppear + tween->m_duration);
  }
  return longest;
}

}  // namespace

float PanelInteractionRenderer::ShowingSeconds(const ObjectVisibility& visibility) {
  const engine::GameObject* content = visibility.m_content;
  if (content == nullptr) return 0.0f;
  return std::max(LongestShow<UIPanelTween>(visibility, *content), LongestShow<OpacityTween>(visibility, *content));
}

void PanelInteractionRenderer::Awake() {
  // At once, not at Start: a touch can come in the frame between the content going on and Start.
  group_ = Watched<engine::CanvasGroup>(gameObject().GetComponent<engine::CanvasGroup>());
  SetInteractable(false);
  ObjectVisibility* visibility = ObjectVisibility::FindFor(gameObject());
  if (visibility == nullptr) return;
  // Measured once; a tween added or retimed later does not change the wait.
  showingSeconds_ = ShowingSeconds(*visibility);
  visibility->observer().Subscribe([this](const bool& visible) { Sync(visible); }).AddTo(*this);
}

void PanelInteractionRenderer::Sync(bool visible) {
  // Show, hide and show again count 1, 2 and 3. The first show's timer then finds shows_ at 3 and
  // does nothing; only the last one opens the group.
  const std::uint64_t show = ++shows_;
  if (!visible || showingSeconds_ <= 0.0f) {
    SetInteractable(visible);
    return;
  }
  SetInteractable(false);
  engine::World::Current().After(
      showingSeconds_,
      [this, show] {
        if (show == shows_) SetInteractable(true);
      },
      LifeToken());
}

void PanelInteractionRenderer::SetInteractable(bool interactable) {
  if (engine::CanvasGroup* group = group_.get()) group->interactable = interactable;
}

}  // namespace pinlock
