#include "platform/sdl/scene_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/camera.hpp"
#include "engine/world.hpp"
#include "platform/render_target.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/scene_renderer_canvas.hpp"
#include "platform/sdl/scene_renderer_effects.hpp"
#include "platform/sdl/scene_renderer_meshes.hpp"
#include "platform/sdl/scene_renderer_static_layer.hpp"

namespace platform {

namespace {
// How far, in canvas widths, a changing mesh may move before the kept layer has to be made again.
constexpr float kReach = 0.06f;
}  // namespace

struct SceneRenderer::Impl {
  explicit Impl(const std::filesystem::path& data) : meshes(painter, stats), canvas(data, painter, meshes) {}

  SDL_Renderer* renderer = nullptr;
  Painter painter;
  Stats stats;
  EffectsPass effects;
  MeshPass meshes;
  CanvasPass canvas;
  StaticLayer layer;
  bool bakedLastFrame = false;
  LayerScene lastScene;    // the frame before's
  std::vector<char> live;  // per item of the frame: drawn over the kept layer
  std::vector<char> chosen;
  std::vector<engine::Camera*> cameras;

  ~Impl() { Release(); }

  void Release() {
    effects.Release();
    canvas.Release();
    layer.Release();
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
    const engine::Color background = camera != nullptr ? camera->backgroundColor : engine::Color::FromBytes(25, 40, 60);
    // Nothing under an opaque full-screen image can show: the loading screen's first frame does not wait
    // for a world, a gradient and a vignette nobody would see.
    canvas.Prepare(world);
    // The interface's model views draw through the mesh pass, so it is prepared even when the world is hidden.
    if (camera != nullptr) meshes.Prepare(world, *camera, pixels);
    if (!canvas.HidesWorld()) {
      if (camera != nullptr) {
        DrawBackgroundAndKeptLayer(background, size);
        for (std::size_t i = 0; i < meshes.ItemCount(); ++i) {
          if (live[i] != 0) meshes.DrawItem(i);
        }
      } else {
        effects.DrawBackground(background);
      }
      painter.Flush();
      effects.DrawVignette(world);
    }
    canvas.Draw();
    painter.Flush();
    stats.textTextures = canvas.TextTextures();
    stats.textLayoutsBuilt = canvas.TextLayoutsBuilt();
    stats.textsOverflowing = canvas.TextsOverflowing();
  }

  // What the camera sees on a plain clear, on a target of any size: the studio captures. The kept layer
  // is not used: a capture is one picture, not a frame of a run.
  void DrawCapture(const engine::World& world, const engine::Camera& camera, SDL_Renderer* target, glm::ivec2 size,
                   const engine::Color& clear) {
    if (target != renderer) {
      Release();
      renderer = target;
    }
    const glm::vec2 pixels(size);
    painter.fringe = 1.0f;
    painter.Begin(renderer);
    stats.meshes = stats.triangles = stats.particles = 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    SDL_SetRenderDrawColor(renderer, byte(clear.r), byte(clear.g), byte(clear.b), byte(clear.a));
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    meshes.SetProjection(pixels);
    meshes.Prepare(world, camera, pixels);
    for (std::size_t i = 0; i < meshes.ItemCount(); ++i) meshes.DrawItem(i);
    painter.Flush();
    meshes.SetProjection(glm::vec2(kCanvasSize));
    // The next frame's mesh list is not this capture's.
    lastScene = LayerScene{};
  }

  // The background and the meshes that did not change, from the kept layer while it holds, else into a new
  // one; `live` then marks the items still to draw.
  void DrawBackgroundAndKeptLayer(const engine::Color& background, glm::ivec2 size) {
    const std::size_t n = meshes.ItemCount();
    const LayerScene scene{meshes.view().viewProjection, glm::vec2(size), background};
    const bool sameScene = scene == lastScene;
    lastScene = scene;
    bool drawn = false;
    if (layer.Supported(renderer)) {
      const bool holds = layer.Holds(scene, meshes, live);
      // Made again when it no longer holds, or when it would now keep many more meshes that came to rest; at
      // most every other frame, as a layer made every frame would cost more than it saves.
      const std::size_t wouldKeep =
          sameScene && !bakedLastFrame ? layer.Choose(meshes, kReach * static_cast<float>(size.x), chosen) : 0;
      const bool remake = wouldKeep > 0 && (!holds || wouldKeep >= layer.size() + std::max<std::size_t>(4, n / 16));
      bakedLastFrame = false;
      if (remake && layer.BeginBake(renderer, size)) {
        live.swap(chosen);
        effects.DrawBackground(background);
        for (std::size_t i = 0; i < n; ++i) {
          if (live[i] == 0) meshes.DrawItem(i);
        }
        painter.Flush();
        layer.EndBake(renderer, scene, meshes, live, stats);
        layer.Draw(renderer);
        drawn = true;
        bakedLastFrame = true;
      } else if (holds && !remake) {
        layer.Draw(renderer);
        stats.meshes += layer.stats().meshes;
        stats.triangles += layer.stats().triangles;
        drawn = true;
      } else {
        layer.Forget();
      }
      layer.Remember(meshes);
    }
    if (drawn) return;
    live.assign(n, 1);
    effects.DrawBackground(background);
  }
};

SceneRenderer::SceneRenderer(std::filesystem::path dataFolder) : impl_(std::make_unique<Impl>(dataFolder)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(const engine::World& world, SDL_Renderer* renderer, glm::ivec2 pixels) {
  impl_->Draw(world, renderer, pixels);
}

void SceneRenderer::DrawCapture(const engine::World& world, const engine::Camera& camera, SDL_Renderer* renderer,
                                glm::ivec2 pixels, const engine::Color& clear) {
  impl_->DrawCapture(world, camera, renderer, pixels, clear);
}

void SceneRenderer::ReleaseTextures() { impl_->Release(); }

SceneRenderer::Stats SceneRenderer::stats() const { return impl_->stats; }

}  // namespace platform
