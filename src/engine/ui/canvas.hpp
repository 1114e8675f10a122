#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/component.hpp"

namespace engine {

class World;

// The canvas size the game's interface is laid out for; touch targets are resolved on it.
inline constexpr glm::vec2 kReferenceResolution{720.0f, 1280.0f};

// Root of a UI tree, drawn over the 3D scene; higher sortingOrder draws later (on top).
// UI positions are in canvas pixels, (0, 0) at the top-left, y down.
class Canvas : public Component {
 public:
  glm::vec2 referenceResolution = kReferenceResolution;
  int sortingOrder = 0;
};

// The live, active canvases that are roots of a UI tree (a canvas inside another canvas's tree draws
// as part of it), back to front: by sortingOrder, then creation order. `out` is cleared first.
void CanvasesInDrawOrder(const World& world, std::vector<Canvas*>& out);

}  // namespace engine
