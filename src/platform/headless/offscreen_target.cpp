/*
 * Makes a memory surface and the software renderer that draws into it, and frees them in the
 * opposite order.
 */
#include "platform/headless/offscreen_target.hpp"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

// Clamping keeps the size a whole multiple of the canvas, as ReadFrame needs for shrinking: 0
// counts as 1, and 9 as 4.
OffscreenTarget::OffscreenTarget(int supersample) : size_(kCanvasSize * std::clamp(supersample, 1, 4)) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, size_.x, size_.y, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_ == nullptr) throw std::runtime_error(std::string("cannot make the offscreen canvas: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr) {
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("cannot make the offscreen renderer: ") + SDL_GetError());
  }
}

OffscreenTarget::~OffscreenTarget() {
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

}  // namespace platform
