#pragma once

#include <glm/glm.hpp>

#include "engine/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace testing_support {

// An interface element under `parent` by its top-left corner and size, in canvas pixels.
inline engine::GameObject& AddCanvasElement(engine::GameObject& parent, glm::vec2 topLeft, glm::vec2 size) {
  auto& object = parent.CreateChild("element");
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.anchoredPosition = topLeft;
  rect.sizeDelta = size;
  return object;
}

}  // namespace testing_support
