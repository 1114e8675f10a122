#pragma once

#include <glm/glm.hpp>

#include "platform/render_target.hpp"

struct SDL_Window;
struct SDL_Texture;

namespace platform {

// A resizable, high-DPI aware window that shows the canvas scaled to fit, at the size it takes on screen in
// drawable pixels, so text and edges stay sharp at any window size. The screen around it continues its edges.
// On a screen taller than the canvas the canvas keeps to the top and its bottom strip (the banner's, when one is
// given) to the bottom, with the row above the strip continued between them: the game reaches every edge.
class WindowTarget final : public RenderTarget {
 public:
  // `bottomStrip`: the canvas pixels at its bottom that keep to the screen's bottom edge.
  WindowTarget(const char* title, glm::ivec2 windowSize, float bottomStrip = 0.0f);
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

  // A point in window coordinates (as SDL events give them) on the canvas, in canvas pixels. A point in the gap
  // above the strip is on the row above the strip.
  [[nodiscard]] glm::vec2 WindowToCanvas(glm::vec2 point) const;
  // Where a canvas point shows, in window coordinates.
  [[nodiscard]] glm::vec2 CanvasToWindow(glm::vec2 point) const;
  // The edges of the screen that something covers (a phone's notch, its home bar), in window coordinates:
  // the canvas keeps inside them, and the bars continue it under them.
  struct Insets {
    float top = 0.0f, right = 0.0f, bottom = 0.0f, left = 0.0f;
  };
  void SetSafeArea(Insets insets) noexcept { insets_ = insets; }

  // Where the canvas shows in the window's drawable, in drawable pixels: the part above the strip (x, y, w, h)
  // and the strip (its top); without a gap the strip follows the part at once.
  struct Placement {
    glm::vec4 upper{0.0f};
    float stripTop = 0.0f;
    float height = 0.0f;  // of the whole canvas, in drawable pixels
  };
  [[nodiscard]] Placement Place() const;

 private:
  [[nodiscard]] glm::vec2 DrawableScale() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;
  glm::ivec2 canvasPixels_{kCanvasSize};
  float bottomStrip_ = 0.0f;
  Insets insets_;
};

}  // namespace platform
