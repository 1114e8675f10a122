#pragma once

#include <glm/glm.hpp>

#include "platform/render_target.hpp"

struct SDL_Window;
struct SDL_Texture;
struct SDL_Rect;

namespace platform {

// A resizable, high-DPI aware window that shows the canvas letterboxed, the bars continuing its edges. The canvas is
// drawn at the size it takes on screen, in drawable pixels, so text and edges stay sharp at any window size.
class WindowTarget final : public RenderTarget {
 public:
  WindowTarget(const char* title, glm::ivec2 windowSize);
  ~WindowTarget() override;
  WindowTarget(const WindowTarget&) = delete;
  WindowTarget& operator=(const WindowTarget&) = delete;

  [[nodiscard]] SDL_Renderer* renderer() const noexcept override { return renderer_; }
  [[nodiscard]] SDL_Window* window() const noexcept { return window_; }
  [[nodiscard]] glm::ivec2 pixelSize() const noexcept override { return canvasPixels_; }
  // Makes the canvas texture match the window (after a resize) and draws on it.
  void BeginFrame() override;
  void Present() override;

  // Whether Present waits for the display's next refresh: a GPU renderer with vsync. SDL's software
  // renderer says it has vsync when asked for it, but presents at once.
  [[nodiscard]] bool presentWaitsForDisplay() const noexcept;

  // A point in window coordinates (as SDL events give them) on the canvas, in canvas pixels.
  [[nodiscard]] glm::vec2 WindowToCanvas(glm::vec2 point) const;

 private:
  // Where the canvas lies in the window's drawable, in drawable pixels.
  [[nodiscard]] glm::vec4 LetterboxRect() const;
  void FillBars(const SDL_Rect& canvas) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;
  glm::ivec2 canvasPixels_{kCanvasSize};
};

}  // namespace platform
