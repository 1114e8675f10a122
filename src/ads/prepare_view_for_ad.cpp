/*
 * Hides or shows the scene's interface through one canvas group per canvas. The groups are
 * gathered once, and the alpha that m_hideUI asks for is then written again on each repeat, so a
 * change of the flag shows at the next repeat.
 */
#include "ads/prepare_view_for_ad.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/world.hpp"

namespace pinlock {

void PrepareViewForAd::Start() {
  engine::World::Current().After(
      START_DELAY,
      [this] {
        TakeCanvases();
        Apply();
        engine::World::Current().Every(
            REPEAT, [this] { Apply(); }, LifeToken());
      },
      LifeToken());
}

void PrepareViewForAd::TakeCanvases() {
  std::vector<engine::Canvas*> canvases;
  engine::World::Current().FindObjectsOfType(canvases);
  for (engine::Canvas* canvas : canvases) {
    // A canvas that fades on its own keeps its group: a second one would fight it.
    engine::CanvasGroup* group = canvas->gameObject().GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = &canvas->gameObject().AddComponent<engine::CanvasGroup>();
    groups_.emplace_back(group);
  }
}

void PrepareViewForAd::Apply() {
  // Entries that read null are dropped first, so the loop below can dereference the rest
  // unchecked.
  std::erase_if(groups_, [](const Watched<engine::CanvasGroup>& g) { return g.get() == nullptr; });
  for (const auto& group : groups_) group.get()->alpha = m_hideUI ? 0.0f : 1.0f;
}

}  // namespace pinlock
