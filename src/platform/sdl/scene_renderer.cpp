#include "platform/sdl/scene_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/camera.hpp"
#include "engine/ui/high_contrast.hpp"
#include "engine/world.hpp"
#include "platform/render_target.hpp"
#include "platform/sdl/draw_tape.hpp"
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
  std::vector<char> stillLive;  // what stays live when resting items join the kept layer
  std::vector<engine::Camera*> cameras;

  // What a frame over the kept layer left on the target, for the next frame to draw only what changed.
  struct Held {
    bool valid = false;
    SDL_Texture* target = nullptr;
    glm::ivec2 size{0};
    std::uint64_t bakes = 0;
    std::uint64_t cover = 0;
    bool vignette = false;
    glm::ivec4 live{0};  // where live items and the vignette over them were drawn (x0, y0, x1, y1)
    std::int64_t texturesMade = 0;
  };
  bool targetKeepsFrames = false;
  // The interface's commands, taped before the frame is drawn (this frame's and the last one's).
  DrawTape tape;
  DrawTape lastTape;
  bool taping = false;
  bool tapeSame = false;
  SDL_Texture* drawTarget = nullptr;
  Held previous;  // what the last frame left
  Held held;      // what this frame leaves
  // This frame draws only inside `dirty`, with SDL's clip set to it; nothing at all when it is empty.
  bool partial = false;
  glm::ivec4 dirty{0};

  ~Impl() { Release(); }

  void Release() {
    held = Held{};
    effects.Release();
    canvas.Release();
    layer.Release();
    painter.Release();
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
    engine::Color background = camera != nullptr ? camera->backgroundColor : engine::Color::FromBytes(25, 40, 60);
    // Texts stand on the water too: high contrast darkens it as it does a mid-tone face.
    if (engine::HighContrast()) background = engine::HighContrastSurface(background);
    // Nothing under an opaque full-screen image can show: the loading screen's first frame does not wait
    // for a world, a gradient and a vignette nobody would see.
    canvas.Prepare(world, background);
    // The interface's model views draw through the mesh pass, so it is prepared even when the world is hidden.
    if (camera != nullptr) meshes.Prepare(world, *camera, pixels);
    previous = held;
    held = Held{};
    partial = false;
    drawTarget = SDL_GetRenderTarget(renderer);
    // Over the kept layer, the interface is taped first: when it draws what it drew last frame, only the
    // part of the target under something that moved is drawn again.
    taping = targetKeepsFrames && painter.Software() && camera != nullptr && !canvas.HidesWorld();
    // The interface's model views count after the world's, out of what a kept layer notes of its own.
    int interfaceMeshes = 0;
    int interfaceTriangles = 0;
    if (taping) {
      const Stats world = stats;
      tape.Clear();
      painter.Record(&tape);
      canvas.Draw();
      painter.Flush();
      painter.Record(nullptr);
      interfaceMeshes = stats.meshes - world.meshes;
      interfaceTriangles = stats.triangles - world.triangles;
      stats.meshes = world.meshes;
      stats.triangles = world.triangles;
      tapeSame = previous.valid && previous.target == drawTarget && previous.size == size &&
                 previous.texturesMade == canvas.TexturesMade() && tape.SameAs(lastTape);
    }
    if (!canvas.HidesWorld()) {
      const bool vignette = effects.PrepareVignette(world);
      // Where the vignette still has to be blended this frame: all of it, unless the kept layer brought it.
      glm::ivec4 vignetteClip{0, 0, size.x, size.y};
      if (camera != nullptr) {
        vignetteClip = DrawBackgroundAndKeptLayer(background, size, vignette);
        for (std::size_t i = 0; i < meshes.ItemCount(); ++i) {
          if (live[i] != 0) meshes.DrawItem(i);
        }
      } else {
        effects.DrawBackground(background);
      }
      painter.Flush();
      if (vignette) effects.DrawVignette(vignetteClip);
    }
    if (taping) {
      if (!partial || dirty.x < dirty.z) tape.Play(renderer, partial ? &dirty : nullptr, painter.blender());
      std::swap(tape, lastTape);
      stats.meshes += interfaceMeshes;
      stats.triangles += interfaceTriangles;
    } else {
      canvas.Draw();
    }
    painter.Flush();
    if (partial) SDL_RenderSetClipRect(renderer, nullptr);
    stats.onlyChanges = partial;
    stats.unchanged = partial && dirty.x >= dirty.z;
    stats.textTextures = canvas.TextTextures();
    stats.textLayoutsBuilt = canvas.TextLayoutsBuilt();
    stats.textsOverflowing = canvas.TextsOverflowing();
    stats.smallestTextSize = canvas.SmallestTextSize();
    stats.smallestText = canvas.SmallestText();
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
    held = Held{};
  }

  // The kept layer. With a vignette, its copy with the vignette on it, but for the box where live items
  // draw: there the layer alone, so that the vignette blends once over them. Returns where the vignette is
  // still to blend: that box (empty when nothing is live), or all of the target.
  glm::ivec4 DrawKeptLayer(glm::ivec2 size, bool vignette) {
    glm::vec4 box{1e30f, 1e30f, -1e30f, -1e30f};
    const auto bounds = meshes.Bounds();
    for (std::size_t i = 0; i < bounds.size(); ++i) {
      if (live[i] == 0) continue;
      box = {std::min(box.x, bounds[i].x), std::min(box.y, bounds[i].y), std::max(box.z, bounds[i].z),
             std::max(box.w, bounds[i].w)};
    }
    const glm::ivec4 whole{0, 0, size.x, size.y};
    const glm::ivec4 none{0, 0, 0, 0};
    const glm::ivec4 clip{std::max(0, static_cast<int>(std::floor(std::max(box.x, -1.0f)))),
                          std::max(0, static_cast<int>(std::floor(std::max(box.y, -1.0f)))),
                          std::min(size.x, static_cast<int>(std::ceil(std::min(box.z, 1e6f)))),
                          std::min(size.y, static_cast<int>(std::ceil(std::min(box.w, 1e6f))))};
    const bool someLive = box.x <= box.z;
    if (!vignette) {
      KeepOnlyChanges(size, 0, false, someLive ? clip : none);
      if (!partial || dirty.x < dirty.z) layer.Draw(renderer);
      return whole;
    }
    // Something live reaches over most of the screen (confetti): the vignette blends over all of it.
    if (someLive &&
        static_cast<long long>(clip.z - clip.x) * (clip.w - clip.y) * 2 > static_cast<long long>(size.x) * size.y) {
      layer.Draw(renderer);
      return whole;
    }
    const std::uint64_t cover = effects.VignetteVersion();
    if (!layer.CoverHolds(cover)) {
      if (!layer.BeginCover(renderer)) {
        layer.Draw(renderer);
        return whole;
      }
      effects.DrawVignette(whole);
      layer.EndCover(renderer, cover);
    }
    KeepOnlyChanges(size, cover, true, someLive ? clip : none);
    if (partial && dirty.x >= dirty.z) return none;
    layer.DrawCovered(renderer);
    if (!someLive) return none;
    layer.DrawPart(renderer, clip);
    return clip;
  }

  // Called where the target is about to get the kept layer, `live` being where this frame draws over it:
  // notes what this frame leaves, and when the last frame left the same layer and interface, clips the
  // rest of the frame to where either frame drew live items.
  void KeepOnlyChanges(glm::ivec2 size, std::uint64_t cover, bool vignette, glm::ivec4 liveBox) {
    if (!taping) return;
    held = Held{true, drawTarget, size, layer.Bakes(), cover, vignette, liveBox, canvas.TexturesMade()};
    if (!tapeSame || previous.bakes != held.bakes || previous.cover != cover || previous.vignette != vignette) return;
    const glm::ivec4 a = previous.live;
    const glm::ivec4 b = liveBox;
    const bool hasA = a.x < a.z && a.y < a.w;
    const bool hasB = b.x < b.z && b.y < b.w;
    glm::ivec4 both{0, 0, 0, 0};
    if (hasA && hasB) {
      both = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
    } else if (hasA || hasB) {
      both = hasA ? a : b;
    }
    if (!tape.ClipsExactly(both)) return;
    partial = true;
    dirty = both;
    if (dirty.x >= dirty.z) return;
    const SDL_Rect r{dirty.x, dirty.y, dirty.z - dirty.x, dirty.w - dirty.y};
    SDL_RenderSetClipRect(renderer, &r);
  }

  // The background and the meshes that did not change, from the kept layer while it holds, else into a new
  // one; `live` then marks the items still to draw. Returns where the vignette is still to blend.
  glm::ivec4 DrawBackgroundAndKeptLayer(const engine::Color& background, glm::ivec2 size, bool vignette) {
    const std::size_t n = meshes.ItemCount();
    const LayerScene scene{meshes.view().viewProjection, glm::vec2(size), background};
    const bool sameScene = scene == lastScene;
    lastScene = scene;
    bool drawn = false;
    glm::ivec4 clip{0, 0, size.x, size.y};
    if (layer.Supported(renderer)) {
      const bool holds = layer.Holds(scene, meshes, live);
      // Made again when it no longer holds, or when it would now keep many more meshes that came to rest; at
      // most every other frame, as a layer made every frame would cost more than it saves.
      const std::size_t wouldKeep =
          sameScene && !bakedLastFrame ? layer.Choose(meshes, kReach * static_cast<float>(size.x), chosen) : 0;
      const bool remake = wouldKeep > 0 && (!holds || wouldKeep >= layer.size() + std::max<std::size_t>(4, n / 16));
      bakedLastFrame = false;
      // Meshes that came to rest where nothing kept lies over them are drawn onto the layer as it is,
      // instead of drawing every kept mesh again.
      if (remake && holds && layer.CanJoin(meshes, live, chosen, stillLive) && layer.BeginJoin(renderer)) {
        const Stats kept = layer.stats();
        const Stats before = stats;
        for (std::size_t i = 0; i < n; ++i) {
          if (live[i] != 0 && stillLive[i] == 0) meshes.DrawItem(i);
        }
        painter.Flush();
        Stats joined = kept;
        joined.meshes += stats.meshes - before.meshes;
        joined.triangles += stats.triangles - before.triangles;
        layer.EndJoin(renderer, meshes, stillLive, joined);
        stats.meshes += kept.meshes;
        stats.triangles += kept.triangles;
        live.swap(stillLive);
        clip = DrawKeptLayer(size, vignette);
        drawn = true;
        bakedLastFrame = true;
      } else if (remake && layer.BeginBake(renderer, size)) {
        ++stats.layersMade;
        live.swap(chosen);
        effects.DrawBackground(background);
        for (std::size_t i = 0; i < n; ++i) {
          if (live[i] == 0) meshes.DrawItem(i);
        }
        painter.Flush();
        layer.EndBake(renderer, scene, meshes, live, stats);
        clip = DrawKeptLayer(size, vignette);
        drawn = true;
        bakedLastFrame = true;
      } else if (holds && !remake) {
        clip = DrawKeptLayer(size, vignette);
        stats.meshes += layer.stats().meshes;
        stats.triangles += layer.stats().triangles;
        drawn = true;
      } else {
        layer.Forget();
      }
      layer.Remember(meshes);
    }
    if (drawn) return clip;
    live.assign(n, 1);
    effects.DrawBackground(background);
    return clip;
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

void SceneRenderer::SetTargetKeepsFrames(bool keeps) {
  impl_->targetKeepsFrames = keeps;
  impl_->held = {};
}

SceneRenderer::Stats SceneRenderer::stats() const { return impl_->stats; }

}  // namespace platform
