#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/color.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/scene_renderer_meshes.hpp"

namespace platform {

// What every pixel of the kept layer depends on besides its meshes.
struct LayerScene {
  glm::mat4 viewProjection{1.0f};
  glm::vec2 pixels{0.0f};
  engine::Color background;
  bool operator==(const LayerScene&) const = default;
};

// The part of the picture that did not change, kept in a texture: the background and the meshes that drew
// alike for a while (trays, sockets, settled pins) and that nothing changing lies under. A frame
// starts from a copy of it and draws only the other items, in painter's order. Since a kept mesh overlaps no
// item drawn over the copy that comes before it in painter's order, the picture is the same as drawing all.
// Kept on software renderers only, where drawing the meshes costs far more than one copy.
class StaticLayer {
 public:
  using DrawnMesh = MeshPass::DrawnMesh;

  StaticLayer() = default;
  StaticLayer(const StaticLayer&) = delete;
  StaticLayer& operator=(const StaticLayer&) = delete;
  ~StaticLayer() { Release(); }

  [[nodiscard]] bool Supported(SDL_Renderer* renderer);
  // Whether the kept layer still shows its meshes as this frame would; if so, `live` marks the items
  // to draw over it.
  [[nodiscard]] bool Holds(const LayerScene& scene, const MeshPass& meshes, std::vector<char>& live);
  // Picks the items worth keeping: at rest for a while (see Remember) and under nothing that moves, nor within
  // `reach` pixels of it. Marks the others in `live`; returns how many are kept.
  std::size_t Choose(const MeshPass& meshes, float reach, std::vector<char>& live);
  // Notes this frame's meshes, to tell next time which have been at rest for how long.
  void Remember(const MeshPass& meshes);
  [[nodiscard]] std::size_t size() const noexcept { return keys_.size(); }
  // What the kept meshes add to a frame's statistics.
  [[nodiscard]] const SceneRenderer::Stats& stats() const noexcept { return stats_; }

  // Sends drawing to the layer's texture; false when it cannot (drawing stays on the target).
  bool BeginBake(SDL_Renderer* renderer, glm::ivec2 size);
  // Back to the target; the layer now holds the items of `meshes` that `live` does not mark.
  void EndBake(SDL_Renderer* renderer, const LayerScene& scene, const MeshPass& meshes, const std::vector<char>& live,
               const SceneRenderer::Stats& stats);
  // Whether the items that `chosen` keeps and `live` does not (they came to rest) can be drawn onto the layer
  // as it is, giving the layer a bake of the kept items and them would make: none kept lies over one that
  // joins (drawn after it in painter's order, where their boxes overlap). `stillLive` gets the items live
  // after joining: those both leave live (a kept item stays kept).
  [[nodiscard]] bool CanJoin(const MeshPass& meshes, const std::vector<char>& live, const std::vector<char>& chosen,
                             std::vector<char>& stillLive) const;
  // Sends drawing to the layer's texture as it is, for the joining items; false when it cannot.
  bool BeginJoin(SDL_Renderer* renderer);
  // Back to the target; the layer now holds the items `stillLive` does not mark, and adds up to `stats`.
  void EndJoin(SDL_Renderer* renderer, const MeshPass& meshes, const std::vector<char>& chosen,
               const SceneRenderer::Stats& stats);
  void Draw(SDL_Renderer* renderer) const;
  // Only the part `rect` (x0, y0, x1, y1) of the layer.
  void DrawPart(SDL_Renderer* renderer, glm::ivec4 rect) const;
  void Forget() noexcept { keys_.clear(); }
  // Layers made so far: the layer's picture changes only when this does.
  [[nodiscard]] std::uint64_t Bakes() const noexcept { return bakes_; }
  void Release();

  // A copy of the layer with what is drawn over every frame (the vignette) already on it, so a frame where
  // little moves blends that only where something does. `cover` names the cover's picture: when it or
  // the layer changed, CoverHolds is false, and BeginCover ... EndCover draws the copy again.
  [[nodiscard]] bool CoverHolds(std::uint64_t cover) const noexcept;
  bool BeginCover(SDL_Renderer* renderer);
  void EndCover(SDL_Renderer* renderer, std::uint64_t cover);
  void DrawCovered(SDL_Renderer* renderer) const;

 private:
  struct Seen {
    DrawnMesh key;
    int stillFrames = 0;  // frames in a row it drew alike
  };
  [[nodiscard]] bool OverlapsLive(glm::vec4 box) const;
  [[nodiscard]] bool AtRest(const DrawnMesh& key) const;

  SDL_Renderer* checked_ = nullptr;
  bool supported_ = false;
  SDL_Texture* texture_ = nullptr;
  glm::ivec2 size_{0};
  SDL_Texture* previousTarget_ = nullptr;
  std::uint64_t bakes_ = 0;  // layers made so far
  SDL_Texture* covered_ = nullptr;
  std::uint64_t coveredBake_ = 0;
  std::uint64_t coveredCover_ = 0;
  bool coveredValid_ = false;
  LayerScene scene_;
  std::vector<DrawnMesh> keys_;  // the kept items, in painter's order
  SceneRenderer::Stats stats_;
  std::vector<glm::vec4> liveBoxes_;
  std::vector<Seen> seen_;  // sorted by renderer
  std::vector<Seen> seenScratch_;
};

}  // namespace platform
