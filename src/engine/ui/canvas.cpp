#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

void CanvasesInDrawOrder(const World& world, std::vector<Canvas*>& out) {
  world.FindObjectsOfType(out);
  std::erase_if(out, [](const Canvas* canvas) {
    if (!canvas->isActiveAndEnabled()) return true;
    for (const GameObject* p = canvas->gameObject().parent(); p != nullptr; p = p->parent()) {
      if (p->GetComponent<Canvas>() != nullptr) return true;
    }
    return false;
  });
  // Creation order breaks ties; FindObjectsOfType lists in creation order, so a stable sort keeps it.
  // (Insertion sort: a handful of canvases, and no allocation, unlike std::stable_sort.)
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    std::size_t j = i;
    for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

}  // namespace engine
