#pragma once

#include <glm/glm.hpp>
#include <string>

struct SDL_Renderer;

namespace platform {

// The game draws on a portrait canvas of this size; a window letterboxes it.
inline constexpr glm::ivec2 kCanvasSize{720, 1280};

// Where frames are drawn: a window or an offscreen surface. Between BeginFrame and Present
// the renderer draws on the canvas.
class RenderTarget {
public:
  virtual ~RenderTarget() = default;
  [[nodiscard]] virtual SDL_Renderer* renderer() const noexcept = 0;
  virtual void BeginFrame() = 0;
  virtual void Present() = 0;
  // Writes the canvas as drawn so far as a PNG file; throws with a clear message when it cannot.
  void WritePng(const std::string& path) const;
};

}  // namespace platform
