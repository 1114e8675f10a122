#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

namespace pinlock {

// How near a cell's centre, in canvas pixels, a touch takes its pin back.
inline constexpr float kTakeBackRadius = 44.0f;

// A touch on a pin the player placed in the active line and that is not scored yet sends it back to
// its offered pin and frees its cell; the pins placed after it in the line move one free cell left
// (the line keeps filling from the left). Carried `ok` pins and scored lines are never touched. Only
// pins at rest in their cells are taken back. True when a pin went back.
bool TakeBackPinAt(const engine::Camera& camera, glm::vec2 position, glm::vec2 viewport);

}  // namespace pinlock
