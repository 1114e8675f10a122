#pragma once

#include "platform/render_target.hpp"

struct SDL_Surface;

namespace platform {

// Draws on a memory surface with SDL's software renderer: no display needed.
class OffscreenTarget final : public RenderTarget {
public:
  OffscreenTarget();
  ~OffscreenTarget() override;
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  [[nodiscard]] SDL_Renderer* renderer() const noexcept override { return renderer_; }
  void BeginFrame() override {}
  void Present() override {}

private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
