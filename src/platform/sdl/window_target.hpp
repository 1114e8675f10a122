#pragma once

#include <glm/glm.hpp>

#include "platform/render_target.hpp"

struct SDL_Window;
struct SDL_Texture;

namespace platform {

// A resizable, high-DPI aware portrait window that shows the canvas letterboxed.
class WindowTarget final : public RenderTarget {
public:
  WindowTarget(const char* title, glm::ivec2 windowSize);
  ~WindowTarget() override;
  WindowTarget(const WindowTarget&) = delete;
  WindowTarget& operator=(const WindowTarget&) = delete;

  [[nodiscard]] SDL_Renderer* renderer() const noexcept override { return renderer_; }
  [[nodiscard]] SDL_Window* window() const noexcept { return window_; }
  void BeginFrame() override;
  void Present() override;

  // A point in window coordinates (as SDL events give them) on the canvas, in canvas pixels.
  [[nodiscard]] glm::vec2 WindowToCanvas(glm::vec2 point) const;

private:
  // Where the canvas lies in the window's drawable, in drawable pixels.
  [[nodiscard]] glm::vec4 LetterboxRect() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;
};

}  // namespace platform
