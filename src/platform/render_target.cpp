#include "platform/render_target.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>

namespace platform {

void RenderTarget::WritePng(const std::string& path) const {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, kCanvasSize.x, kCanvasSize.y, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  if (!surface) throw std::runtime_error(std::string("cannot make a frame surface: ") + SDL_GetError());
  if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
    throw std::runtime_error(std::string("cannot read the frame: ") + SDL_GetError());
  }
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
  }
}

}  // namespace platform
