#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace pinlock {

// Positions as the widgets see them. A UI element (one with a rect transform) is placed by its pivot,
// in canvas pixels (y down, z 0); any other object by its transform's world position.
[[nodiscard]] glm::vec3 WorldPosition(const engine::GameObject& object);
void SetWorldPosition(engine::GameObject& object, const glm::vec3& position);

// The size of the canvas the object is drawn on, in canvas pixels; the game's default canvas when none is above it.
[[nodiscard]] glm::vec2 ScreenSize(const engine::GameObject& object);

}  // namespace pinlock
