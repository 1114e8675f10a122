#pragma once

#include <glm/glm.hpp>

#include "engine/component.hpp"

namespace engine {

// Root of a UI tree, drawn over the 3D scene; higher sortingOrder draws later (on top).
// UI positions are in canvas pixels, (0, 0) at the top-left, y down.
class Canvas : public Component {
public:
  glm::vec2 referenceResolution{720.0f, 1280.0f};
  int sortingOrder = 0;
};

}  // namespace engine
