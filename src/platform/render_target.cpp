#include "platform/render_target.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "persistence/replace_file.hpp"

namespace platform {
namespace {

// An SDL stream that collects what is written into a text, so the PNG can be written with every error
// checked (SDL's file streams drop the error of a full disk).
SDL_RWops* OpenCollector(std::string& bytes) {
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) return nullptr;
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops* s) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
  };
  stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(s->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  stream->close = [](SDL_RWops* s) -> int {
    SDL_FreeRW(s);
    return 0;
  };
  return stream;
}

}  // namespace

FramePixels RenderTarget::ReadFrame() const {
  const glm::ivec2 size = pixelSize();
  FramePixels raw;
  raw.width = size.x;
  raw.height = size.y;
  raw.rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, raw.rgba.data(), size.x * 4) != 0) {
    throw std::runtime_error(std::string("cannot read the frame: ") + SDL_GetError());
  }
  const int k = size.x / kCanvasSize.x;
  if (k < 2 || size.x != kCanvasSize.x * k || size.y != kCanvasSize.y * k) return raw;
  // A box filter over each k x k block.
  FramePixels out;
  out.width = kCanvasSize.x;
  out.height = kCanvasSize.y;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  const int count = k * k;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < k; ++dy) {
        const std::uint8_t* row =
            raw.rgba.data() + (static_cast<std::size_t>(y * k + dy) * static_cast<std::size_t>(size.x) +
                               static_cast<std::size_t>(x * k)) *
                                  4;
        for (int dx = 0; dx < k; ++dx) {
          for (int c = 0; c < 4; ++c) sum[c] += row[dx * 4 + c];
        }
      }
      std::uint8_t* dst =
          out.rgba.data() +
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4;
      // The usual 2 x 2 block divides by a shift; the same rounding either way.
      if (count == 4) {
        for (int c = 0; c < 4; ++c) dst[c] = static_cast<std::uint8_t>((sum[c] + 2) >> 2);
      } else {
        for (int c = 0; c < 4; ++c) dst[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
      }
    }
  }
  return out;
}

void RenderTarget::WritePng(const std::string& path) const { platform::WritePng(ReadFrame(), path); }

void WritePng(const FramePixels& frame, const std::string& path) {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.rgba.data()), frame.width, frame.height, 32,
                                         frame.width * 4, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  if (!surface) throw std::runtime_error(std::string("cannot make a frame surface: ") + SDL_GetError());
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::string png;
  SDL_RWops* stream = OpenCollector(png);
  if (stream == nullptr || IMG_SavePNG_RW(surface.get(), stream, /*freedst=*/1) != 0 || png.empty()) {
    throw std::runtime_error("cannot encode " + path + ": " + IMG_GetError());
  }
  try {
    pinlock::ReplaceFile(path, png);
  } catch (const std::system_error& e) {
    throw std::runtime_error(e.what());
  }
}

}  // namespace platform
