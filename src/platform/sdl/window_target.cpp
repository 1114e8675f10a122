#include "platform/sdl/window_target.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/log.hpp"

namespace platform {

WindowTarget::WindowTarget(const char* title, glm::ivec2 windowSize) {
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowSize.x, windowSize.y,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, kCanvasSize.x / 8, kCanvasSize.y / 8);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    engine::Log::Info(std::string("drawing with SDL's ") + info.name + " renderer");
  }
  BeginFrame();
  if (canvas_ == nullptr) {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    throw std::runtime_error(std::string("cannot make the canvas: ") + SDL_GetError());
  }
}

bool WindowTarget::presentWaitsForDisplay() const noexcept {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

WindowTarget::~WindowTarget() {
  if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void WindowTarget::BeginFrame() {
  const glm::vec4 r = LetterboxRect();
  const glm::ivec2 wanted{std::max(1, static_cast<int>(std::lround(r.z))),
                          std::max(1, static_cast<int>(std::lround(r.w)))};
  if (canvas_ == nullptr || wanted != canvasPixels_) {
    if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, wanted.x, wanted.y);
    canvasPixels_ = wanted;
  }
  SDL_SetRenderTarget(renderer_, canvas_);
}

glm::vec4 WindowTarget::LetterboxRect() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const float scale = std::min(static_cast<float>(w) / kCanvasSize.x, static_cast<float>(h) / kCanvasSize.y);
  const float cw = kCanvasSize.x * scale;
  const float ch = kCanvasSize.y * scale;
  return {std::floor((w - cw) * 0.5f), std::floor((h - ch) * 0.5f), cw, ch};
}

void WindowTarget::Present() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const glm::vec4 r = LetterboxRect();
  const SDL_Rect dst{static_cast<int>(r.x), static_cast<int>(r.y), canvasPixels_.x, canvasPixels_.y};
  SDL_RenderCopy(renderer_, canvas_, nullptr, &dst);
  FillBars(dst);
  SDL_RenderPresent(renderer_);
}

// The screen around the canvas continues its edges: the world's background, the loading screen or a
// panel's backdrop reach the screen's edges instead of black bars, on a screen of any shape.
void WindowTarget::FillBars(const SDL_Rect& canvas) const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const int right = canvas.x + canvas.w;
  const int bottom = canvas.y + canvas.h;
  const auto copy = [&](SDL_Rect from, SDL_Rect to) {
    if (to.w > 0 && to.h > 0) SDL_RenderCopy(renderer_, canvas_, &from, &to);
  };
  copy({0, 0, canvasPixels_.x, 1}, {canvas.x, 0, canvas.w, canvas.y});
  copy({0, canvasPixels_.y - 1, canvasPixels_.x, 1}, {canvas.x, bottom, canvas.w, h - bottom});
  copy({0, 0, 1, canvasPixels_.y}, {0, canvas.y, canvas.x, canvas.h});
  copy({canvasPixels_.x - 1, 0, 1, canvasPixels_.y}, {right, canvas.y, w - right, canvas.h});
}

glm::vec2 WindowTarget::WindowToCanvas(glm::vec2 point) const {
  int ww = 0;
  int wh = 0;
  int dw = 0;
  int dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  // Events come in window points; the letterbox is in drawable pixels (more of them on high-DPI screens).
  const glm::vec2 drawable =
      point * glm::vec2(ww > 0 ? static_cast<float>(dw) / ww : 1.0f, wh > 0 ? static_cast<float>(dh) / wh : 1.0f);
  const glm::vec4 r = LetterboxRect();
  return (drawable - glm::vec2(r.x, r.y)) / glm::vec2(r.z, r.w) * glm::vec2(kCanvasSize);
}

}  // namespace platform
