#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// The game draws on a portrait canvas of this size (canvas pixels); a window letterboxes it.
inline constexpr glm::ivec2 kCanvasSize{720, 1280};

// A frame read back from a target, RGBA, rows top to bottom.
struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  [[nodiscard]] std::array<std::uint8_t, 4> At(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

// Where frames are drawn: a window or an offscreen surface. Between BeginFrame and Present
// the renderer draws on the canvas, which covers pixelSize() pixels of the target.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  [[nodiscard]] virtual SDL_Renderer* renderer() const noexcept = 0;
  [[nodiscard]] virtual glm::ivec2 pixelSize() const noexcept = 0;
  virtual void BeginFrame() = 0;
  virtual void Present() = 0;
  // The canvas as drawn so far. A target that draws at a whole multiple of the canvas size is averaged
  // down to kCanvasSize (smooth edges); any other comes back at its own size. Throws when it cannot read.
  [[nodiscard]] FramePixels ReadFrame() const;
  // ReadFrame as a PNG file; throws with a clear message when it cannot.
  void WritePng(const std::string& path) const;

 protected:
  // The memory the renderer draws on, when the target is one (RGBA32): frames are read from it in place
  // rather than through a full-size copy.
  [[nodiscard]] virtual const SDL_Surface* DrawnSurface() const noexcept { return nullptr; }
};

// Writes RGBA pixels as a PNG file; throws with a clear message when it cannot.
void WritePng(const FramePixels& frame, const std::string& path);

}  // namespace platform
