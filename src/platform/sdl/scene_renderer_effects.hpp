#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/color.hpp"
#include "engine/render/particle_system.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/scene_renderer_view.hpp"

namespace engine {
class World;
class PostEffect;
}  // namespace engine

namespace platform {

// What lies over and under the meshes: the background gradient behind them, the confetti among them, and
// the vignette over them. The two full-screen layers are made into textures once and remade only when their
// colour or the target's size changes.
class EffectsPass {
 public:
  EffectsPass() = default;
  EffectsPass(const EffectsPass&) = delete;
  EffectsPass& operator=(const EffectsPass&) = delete;
  ~EffectsPass() { Release(); }

  void Begin(SDL_Renderer* renderer, glm::vec2 pixels) {
    renderer_ = renderer;
    pixels_ = pixels;
  }
  // Lighter at the top, deeper at the bottom, with a soft glow behind the board.
  void DrawBackground(const engine::Color& colour);
  // Finds the vignette of the first active PostEffect and makes its texture again if it changed; false
  // when there is none to draw this frame.
  bool PrepareVignette(const engine::World& world);
  // Blends the vignette PrepareVignette found, within `clip` (x0, y0, x1, y1 in target pixels).
  void DrawVignette(glm::ivec4 clip);
  // Another number whenever the vignette's picture changed (colour, intensity or size).
  [[nodiscard]] std::uint64_t VignetteVersion() const noexcept { return vignetteVersion_; }
  void Release();

 private:
  SDL_Texture* Upload(SDL_Texture* texture, glm::ivec2 size, SDL_BlendMode blend);
  // The parts of the vignette that are not fully clear, as rectangles (x, y, width, height).
  void FindVignetteEdges(glm::ivec2 size);

  SDL_Renderer* renderer_ = nullptr;
  glm::vec2 pixels_{0.0f};
  SDL_Texture* background_ = nullptr;
  engine::Color backgroundFor_{-1, -1, -1, -1};
  glm::ivec2 backgroundSize_{0};
  SDL_Texture* vignette_ = nullptr;
  engine::Color vignetteFor_{-1, -1, -1, -1};
  float vignetteIntensityFor_ = -1.0f;
  glm::ivec2 vignetteSize_{0};
  std::uint64_t vignetteVersion_ = 0;
  std::vector<Uint32> texels_;
  std::vector<glm::ivec4> vignetteRects_;
  std::vector<engine::PostEffect*> effects_;
};

// One particle as a small tumbling flake, queued on the painter. Returns false when it was not drawn
// (faded out, or partly behind the camera).
bool DrawParticle(Painter& painter, const engine::ParticleSystem& ps, const engine::ParticleSystem::Particle& p,
                  const View& view);

}  // namespace platform
