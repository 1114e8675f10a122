#pragma once

#include <glm/glm.hpp>

#include "engine/component.hpp"

namespace engine {

// A UI element's rectangle relative to its parent rectangle (the canvas at the root).
// Anchors and pivot are fractions of the parent, (0, 0) its top-left corner.
// The object's Transform adds to it, so vector tweens on transforms move UI too: localPosition (x, y)
// shifts the rectangle in canvas pixels and localScale (x, y) scales it about its pivot, after
// anchoredPosition and scale. A parent's shift and scale carry over to its children.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};  // pivot offset from the anchor point, canvas pixels
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 scale{1.0f};

  // x, y, width, height in canvas pixels, through every parent rectangle (scale applied about the pivot).
  [[nodiscard]] glm::vec4 CanvasRect() const;
  [[nodiscard]] bool Contains(glm::vec2 canvasPoint) const;
  // The scale the rectangle is drawn at: its own and its parents' scales multiplied.
  [[nodiscard]] glm::vec2 CanvasScale() const;

  // Convenience for layout code.
  void SetCentered(glm::vec2 position, glm::vec2 size);  // anchored at the parent's centre
  void Stretch();                                        // fills the parent
};

}  // namespace engine
