#pragma once

#include <glm/glm.hpp>

namespace engine {

class Button;
class World;

// Touches meet the UI before the 3D scene. Touch positions are canvas pixels (see Canvas).

// The top-most active, interactable button under the point: highest canvas sortingOrder,
// then the later-drawn element of the tree. nullptr when none.
// What catches a touch: a button's rectangle and an image that is a raycast target, unless a canvas
// group above it does not block raycasts. The top-most catcher decides: when it is (or lies inside) a
// button that is not interactable, or is a plain image, no button is clicked (a panel's backdrop
// shields the buttons under it, a greyed-out button swallows its touch).
[[nodiscard]] Button* ButtonAt(const World& world, glm::vec2 canvasPoint);
// True when a button or an image that is a raycast target covers the point; the board ignores such touches.
[[nodiscard]] bool IsPointerOverUi(const World& world, glm::vec2 canvasPoint);

}  // namespace engine

#include "engine/component.hpp"
#include "engine/rx/subscription.hpp"

namespace engine {

// Put one in a scene: it clicks the button under each touch start.
class UiEventSystem : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscription touches_;
};

}  // namespace engine
