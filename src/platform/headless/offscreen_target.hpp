#pragma once

#include "platform/render_target.hpp"

struct SDL_Surface;

namespace platform {

// Draws on a memory surface with SDL's software renderer: no display needed. It draws at `supersample`
// times the canvas size, and frames read back are averaged down to the canvas: smooth edges in
// screenshots, which the software rasteriser would otherwise leave jagged.
class OffscreenTarget final : public RenderTarget {
 public:
  explicit OffscreenTarget(int supersample = 2);
  ~OffscreenTarget() override;
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  [[nodiscard]] SDL_Renderer* renderer() const noexcept override { return renderer_; }
  [[nodiscard]] glm::ivec2 pixelSize() const noexcept override { return size_; }
  void BeginFrame() override {}
  void Present() override {}

 protected:
  [[nodiscard]] const SDL_Surface* DrawnSurface() const noexcept override { return surface_; }

 private:
  glm::ivec2 size_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
