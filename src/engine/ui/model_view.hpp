#pragma once

#include <glm/glm.hpp>

#include "engine/color.hpp"
#include "engine/component.hpp"

namespace engine {

// A small camera inside a UI rectangle: the meshes of the objects under this element are drawn in its
// rectangle, in the canvas's draw order, as seen from `eye` looking at `target` (both in this element's
// own space, in mesh units, y up). Those meshes are left out of the world's view, so a model in a shop
// cell or beside the HUD is never drawn twice. With `hidden` every mesh is drawn flat in `hiddenColor`:
// the silhouette of something not yet owned.
class ModelView : public Component {
 public:
  glm::vec3 eye{0.0f, 1.0f, -6.0f};
  glm::vec3 target{0.0f, 1.0f, 0.0f};
  float fieldOfView = 30.0f;  // vertical, degrees
  bool hidden = false;
  Color hiddenColor{0.16f, 0.2f, 0.27f, 1.0f};
};

}  // namespace engine
