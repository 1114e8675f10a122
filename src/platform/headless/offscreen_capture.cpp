/*
 * Draws a world into a memory surface at twice the asked size and averages each 2 x 2 block into
 * one pixel of the returned image. The surface and its renderer are kept between captures and
 * rebuilt by Prepare when the size changes. Teardown has to run in the order textures, SDL
 * renderer, surface, since each depends on the next.
 */
#include "platform/headless/offscreen_capture.hpp"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/render_target.hpp"
#include "platform/sdl/scene_renderer.hpp"

namespace platform {

OffscreenCapture::OffscreenCapture(std::filesystem::path dataFolder)
    : renderer_(std::make_unique<SceneRenderer>(std::move(dataFolder))) {}

OffscreenCapture::~OffscreenCapture() {
  // The renderer's textures belong to the SDL renderer: they go first.
  renderer_.reset();
  Free();
}

// Clears the pointers and the size as well, so it can run twice or on a half-built pair, and the
// next Prepare builds anew.
void OffscreenCapture::Free() noexcept {
  if (sdl_ != nullptr) SDL_DestroyRenderer(sdl_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  sdl_ = nullptr;
  surface_ = nullptr;
  size_ = glm::ivec2(0);
}

void OffscreenCapture::Prepare(glm::ivec2 drawn) {
  if (drawn == size_ && sdl_ != nullptr) return;
  // The cached textures belong to the SDL renderer that Free is about to destroy.
  renderer_->ReleaseTextures();
  Free();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, drawn.x, drawn.y, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_ == nullptr) throw std::runtime_error(std::string("cannot make the capture surface: ") + SDL_GetError());
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (sdl_ == nullptr) {
    // Copied before Free, whose SDL calls could replace the error text.
    const std::string why = SDL_GetError();
    Free();
    throw std::runtime_error("cannot make the capture renderer: " + why);
  }
  size_ = drawn;
}

engine::RgbaImage OffscreenCapture::Render(const engine::World& world, const engine::Camera& camera,
                                           engine::Color clear, glm::ivec2 size) {
  // Checked before the size is doubled, which keeps the surface within 16384 pixels a side.
  if (size.x < 1 || size.y < 1 || size.x > 8192 || size.y > 8192) {
    throw std::invalid_argument("a capture is 1 to 8192 pixels each way, not " + std::to_string(size.x) + " x " +
                                std::to_string(size.y));
  }
  Prepare(size * kSupersample);
  renderer_->DrawCapture(world, camera, sdl_, size_, clear);
  // SDL may still hold queued draw commands; without the flush the surface could lack the last of
  // them.
  SDL_RenderFlush(sdl_);
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  engine::RgbaImage image(size.x, size.y);
  const auto* pixels = static_cast<const std::uint8_t*>(surface_->pixels);
  constexpr int kSamples = kSupersample * kSupersample;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < kSupersample; ++sy) {
        // Rows are stepped by pitch, as a surface's rows may be longer than their pixels.
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y * kSupersample + sy) * surface_->pitch;
        for (int sx = 0; sx < kSupersample; ++sx) {
          const std::uint8_t* p = row + static_cast<std::size_t>(x * kSupersample + sx) * 4;
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      }
      std::uint8_t* out = image.At(x, y);
      // Adding half the sample count rounds to nearest: samples 255, 255, 0, 0 sum to 510, and
      // (510 + 2) / 4 = 128.
      for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + kSamples / 2) / kSamples);
    }
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  return image;
}

void OffscreenCapture::WritePng(const engine::RgbaImage& image, const std::filesystem::path& path) {
  FramePixels frame;
  frame.width = image.width;
  frame.height = image.height;
  frame.rgba = image.rgba;
  platform::WritePng(frame, path.string());
}

}  // namespace platform
