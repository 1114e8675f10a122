#include "platform/sdl/scene_renderer.hpp"

#include <SDL.h>

#include <vector>

#include "engine/camera.hpp"
#include "engine/world.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/scene_renderer_canvas.hpp"
#include "platform/sdl/scene_renderer_effects.hpp"
#include "platform/sdl/scene_renderer_meshes.hpp"

namespace platform {

struct SceneRenderer::Impl {
  explicit Impl(const std::filesystem::path& data) : meshes(painter, stats), canvas(data, painter) {}

  SDL_Renderer* renderer = nullptr;
  Painter painter;
  Stats stats;
  EffectsPass effects;
  MeshPass meshes;
  CanvasPass canvas;
  std::vector<engine::Camera*> cameras;

  ~Impl() { Release(); }

  void Release() {
    effects.Release();
    canvas.Release();
    renderer = nullptr;
  }

  void Draw(const engine::World& world, SDL_Renderer* target, glm::ivec2 size) {
    if (target != renderer) {
      Release();
      renderer = target;
    }
    const glm::vec2 pixels(size);
    painter.fringe = 1.0f;
    painter.Begin(renderer);
    canvas.BeginFrame(renderer, pixels);
    effects.Begin(renderer, pixels);
    stats.meshes = stats.triangles = stats.particles = 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    world.FindObjectsOfType(cameras);
    const engine::Camera* camera = nullptr;
    for (const engine::Camera* c : cameras) {
      if (c->isActiveAndEnabled()) {
        camera = c;
        break;
      }
    }
    effects.DrawBackground(camera != nullptr ? camera->backgroundColor : engine::Color::FromBytes(25, 40, 60));
    if (camera != nullptr) meshes.Draw(world, *camera, pixels);
    painter.Flush();
    effects.DrawVignette(world);
    canvas.Draw(world);
    painter.Flush();
    stats.textTextures = canvas.TextTextures();
    stats.textLayoutsBuilt = canvas.TextLayoutsBuilt();
  }
};

SceneRenderer::SceneRenderer(std::filesystem::path dataFolder) : impl_(std::make_unique<Impl>(dataFolder)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(const engine::World& world, SDL_Renderer* renderer, glm::ivec2 pixels) {
  impl_->Draw(world, renderer, pixels);
}

void SceneRenderer::ReleaseTextures() { impl_->Release(); }

SceneRenderer::Stats SceneRenderer::stats() const { return impl_->stats; }

}  // namespace platform
