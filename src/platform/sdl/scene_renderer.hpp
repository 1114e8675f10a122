#pragma once

#include <glm/glm.hpp>

struct SDL_Renderer;

namespace engine {
class World;
}

namespace platform {

// Draws the world's scenes onto the canvas: the camera's background, then what it sees.
class SceneRenderer {
public:
  void Draw(const engine::World& world, SDL_Renderer* renderer, glm::ivec2 canvas);
};

}  // namespace platform
