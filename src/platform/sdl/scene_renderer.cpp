#include "platform/sdl/scene_renderer.hpp"

#include <SDL.h>

#include "engine/camera.hpp"
#include "engine/world.hpp"

namespace platform {
namespace {
Uint8 Byte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void SceneRenderer::Draw(const engine::World& world, SDL_Renderer* renderer, glm::ivec2 /*canvas*/) {
  engine::Color background{0.0f, 0.0f, 0.0f, 1.0f};
  if (const auto* camera = world.FindObjectOfType<engine::Camera>()) background = camera->backgroundColor;
  SDL_SetRenderDrawColor(renderer, Byte(background.r), Byte(background.g), Byte(background.b), 255);
  SDL_RenderClear(renderer);
}

}  // namespace platform
