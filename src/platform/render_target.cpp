/*
 * Reads a drawn frame back as tightly packed RGBA rows and writes such frames as PNG files.
 * ReadFrame uses the target's own surface when its layout fits and otherwise asks SDL for a copy,
 * then shrinks a frame drawn at a whole multiple of the canvas down to canvas size. WritePng
 * encodes into memory first and passes the bytes to ReplaceFile only once encoding has succeeded.
 */
#include "platform/render_target.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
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
  // The stream holds only the address of the text, which therefore has to outlive it.
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) return nullptr;
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops* s) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
  };
  // Seeking fails and reading yields nothing, so this suits only an encoder that writes straight
  // from front to back.
  stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(s->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  // Frees the stream alone; the collected text stays with the caller.
  stream->close = [](SDL_RWops* s) -> int {
    SDL_FreeRW(s);
    return 0;
  };
  return stream;
}

}  // namespace

namespace {

// The 2 x 2 block's average divides by a shift, with the rounding of the general case.
void HalveRow(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int outWidth) {
  // x and i are byte offsets, not pixels: output pixel 3 starts at x = 12 and its block at i = 24,
  // which is source pixel 6.
  for (int x = 0; x < outWidth * 4; x += 4) {
    const int i = x * 2;
    for (int c = 0; c < 4; ++c) {
      // The 2 added is half of the four samples: 10, 10, 11, 11 sum to 42, and 44 >> 2 = 11.
      out[x + c] =
          static_cast<std::uint8_t>((top[i + c] + top[i + 4 + c] + bottom[i + c] + bottom[i + 4 + c] + 2) >> 2);
    }
  }
}

// A box filter over each k x k block.
void ShrinkRow(const std::uint8_t* rows, std::size_t pitch, int k, std::uint8_t* out, int outWidth) {
  const int count = k * k;
  for (int x = 0; x < outWidth; ++x) {
    int sum[4] = {0, 0, 0, 0};
    for (int dy = 0; dy < k; ++dy) {
      const std::uint8_t* row = rows + static_cast<std::size_t>(dy) * pitch + static_cast<std::size_t>(x * k) * 4;
      for (int dx = 0; dx < k; ++dx) {
        for (int c = 0; c < 4; ++c) sum[c] += row[dx * 4 + c];
      }
    }
    // Rounds to nearest for any k: with k = 3, a sum of 1004 gives (1004 + 4) / 9 = 112.
    for (int c = 0; c < 4; ++c) out[x * 4 + c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
  }
}

}  // namespace

FramePixels RenderTarget::ReadFrame() const {
  const glm::ivec2 size = pixelSize();
  const std::size_t rowBytes = static_cast<std::size_t>(size.x) * 4;
  const int k = size.x / kCanvasSize.x;
  // The division drops remainders, so the product is compared as well: on a 720 wide canvas, 1440
  // gives k = 2 and shrinks, while 1500 also gives k = 2 but keeps its full size.
  const bool shrink = k >= 2 && size.x == kCanvasSize.x * k && size.y == kCanvasSize.y * k;
  // The pixels as drawn: the target's own surface when it has one, else a copy read from the renderer.
  const std::uint8_t* pixels = nullptr;
  std::size_t pitch = rowBytes;
  FramePixels raw;
  const SDL_Surface* surface = DrawnSurface();
  // Reading the surface directly saves a copy, but holds only if its bytes are in RGBA order, its
  // size is the target's and it needs no lock.
  if (surface != nullptr && surface->format->format == SDL_PIXELFORMAT_RGBA32 && surface->w == size.x &&
      surface->h == size.y && !SDL_MUSTLOCK(surface)) {
    // Queued draw commands have to reach the surface before its memory is read.
    if (SDL_RenderFlush(renderer()) != 0) {
      throw std::runtime_error(std::string("cannot read the frame: ") + SDL_GetError());
    }
    pixels = static_cast<const std::uint8_t*>(surface->pixels);
    // The surface's rows may be padded, so its own pitch replaces rowBytes.
    pitch = static_cast<std::size_t>(surface->pitch);
  } else {
    raw.width = size.x;
    raw.height = size.y;
    raw.rgba.resize(rowBytes * static_cast<std::size_t>(size.y));
    if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, raw.rgba.data(), size.x * 4) != 0) {
      throw std::runtime_error(std::string("cannot read the frame: ") + SDL_GetError());
    }
    // The copy is already packed and at the final size.
    if (!shrink) return raw;
    // Points into raw, which has to stay alive and unresized until the rows below are done.
    pixels = raw.rgba.data();
  }
  FramePixels out;
  out.width = shrink ? kCanvasSize.x : size.x;
  out.height = shrink ? kCanvasSize.y : size.y;
  const std::size_t outRow = static_cast<std::size_t>(out.width) * 4;
  out.rgba.resize(outRow * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(y) * outRow;
    if (!shrink) {
      // Reached only for a surface read directly; copying row by row drops any padding.
      std::memcpy(dst, pixels + static_cast<std::size_t>(y) * pitch, outRow);
    } else if (k == 2) {
      const std::uint8_t* top = pixels + static_cast<std::size_t>(y) * 2 * pitch;
      HalveRow(top, top + pitch, dst, out.width);
    } else {
      ShrinkRow(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(k) * pitch, pitch, k, dst, out.width);
    }
  }
  return out;
}

void RenderTarget::WritePng(const std::string& path) const { platform::WritePng(ReadFrame(), path); }

void WritePng(const FramePixels& frame, const std::string& path) {
  // The surface borrows the frame's bytes, so the frame must outlive it, and SDL_FreeSurface
  // leaves them alone. The const_cast is needed only because SDL takes a non-const pointer.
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
  // With freedst set, IMG_SavePNG_RW closes the stream, and the close callback frees it, so it
  // must not be used afterwards.
  if (stream == nullptr || IMG_SavePNG_RW(surface.get(), stream, /*freedst=*/1) != 0 || png.empty()) {
    throw std::runtime_error("cannot encode " + path + ": " + IMG_GetError());
  }
  try {
    pinlock::ReplaceFile(path, png);
  } catch (const std::system_error& e) {
    // Passed on as a plain runtime_error, like the other failures thrown here.
    throw std::runtime_error(e.what());
  }
}

}  // namespace platform
