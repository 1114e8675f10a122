#pragma once

#include "engine/component.hpp"

namespace engine {

class GameObject;

// Fades and gates a whole UI subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// The product of the alphas of every canvas group from the object up to its root.
[[nodiscard]] float EffectiveAlpha(const GameObject& object);
// False when any canvas group above (or on) the object is not interactable or does not block raycasts.
[[nodiscard]] bool AcceptsTouches(const GameObject& object);

}  // namespace engine
