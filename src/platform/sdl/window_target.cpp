#include "platform/sdl/window_target.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/log.hpp"

namespace platform {

WindowTarget::WindowTarget(const char* title, glm::ivec2 windowSize, float bottomStrip)
    : bottomStrip_(std::clamp(bottomStrip, 0.0f, static_cast<float>(kCanvasSize.y))) {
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
  const Placement p = Place();
  const glm::ivec2 wanted{std::max(1, static_cast<int>(std::lround(p.upper.z))),
                          std::max(1, static_cast<int>(std::lround(p.height)))};
  if (canvas_ == nullptr || wanted != canvasPixels_) {
    if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, wanted.x, wanted.y);
    canvasPixels_ = wanted;
  }
  SDL_SetRenderTarget(renderer_, canvas_);
}

WindowTarget::Placement WindowTarget::Place() const {
  int w = 0;
  int h = 0;
  // The window's own, not the renderer's output size: that is the canvas's while it is being drawn on.
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  const glm::vec2 toPixels = DrawableScale();
  // The safe area, in drawable pixels; never less than half the screen.
  const float left = std::min(insets_.left * toPixels.x, w * 0.25f);
  const float right = std::min(insets_.right * toPixels.x, w * 0.25f);
  const float top = std::min(insets_.top * toPixels.y, h * 0.25f);
  const float bottom = std::min(insets_.bottom * toPixels.y, h * 0.25f);
  const float sw = w - left - right;
  const float sh = h - top - bottom;
  const float scale = std::min(sw / kCanvasSize.x, sh / kCanvasSize.y);
  const float cw = kCanvasSize.x * scale;
  const float ch = kCanvasSize.y * scale;
  const float split = std::round((kCanvasSize.y - bottomStrip_) * scale);
  const float x = std::floor(left + (sw - cw) * 0.5f);
  Placement p;
  p.height = ch;
  if (bottomStrip_ > 0.0f && sh > ch + 1.0f) {
    p.upper = {x, std::floor(top), cw, split};
    p.stripTop = std::floor(top + sh - std::round(ch - split));
  } else {
    p.upper = {x, std::floor(top + (sh - ch) * 0.5f), cw, split};
    p.stripTop = p.upper.y + split;
  }
  return p;
}

void WindowTarget::Present() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int w = 0;
  int h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  const Placement p = Place();
  const int x = static_cast<int>(p.upper.x);
  const int top = static_cast<int>(p.upper.y);
  const int split = std::min(static_cast<int>(p.upper.w), canvasPixels_.y);
  const int stripTop = static_cast<int>(p.stripTop);
  const int stripBottom = stripTop + canvasPixels_.y - split;
  const auto copy = [&](SDL_Rect from, SDL_Rect to) {
    if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0) SDL_RenderCopy(renderer_, canvas_, &from, &to);
  };
  // With a gap, the last rows above the strip, which its edge may blend into, are left to the gap.
  const int cut = stripTop > top + split ? std::max(0, split - 2) : split;
  copy({0, 0, canvasPixels_.x, cut}, {x, top, canvasPixels_.x, cut});
  copy({0, split, canvasPixels_.x, canvasPixels_.y - split}, {x, stripTop, canvasPixels_.x, canvasPixels_.y - split});
  // Around it the canvas's edges go on: the world's background, the loading screen or a panel's backdrop
  // reach the screen's edges instead of black bars. The gap takes rows a few pixels clear of the strip: a
  // GPU may sample with half-precision texture coordinates, which near the texture's bottom are off by most
  // of a pixel.
  copy({0, std::max(0, split - 5), canvasPixels_.x, 2}, {x, top + cut, canvasPixels_.x, stripTop - top - cut});
  copy({0, 0, canvasPixels_.x, 1}, {x, 0, canvasPixels_.x, top});
  copy({0, canvasPixels_.y - 1, canvasPixels_.x, 1}, {x, stripBottom, canvasPixels_.x, h - stripBottom});
  copy({0, 0, 1, canvasPixels_.y}, {0, 0, x, h});
  copy({canvasPixels_.x - 1, 0, 1, canvasPixels_.y}, {x + canvasPixels_.x, 0, w - x - canvasPixels_.x, h});
  SDL_RenderPresent(renderer_);
}

glm::vec2 WindowTarget::DrawableScale() const {
  int ww = 0;
  int wh = 0;
  int dw = 0;
  int dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetWindowSizeInPixels(window_, &dw, &dh);
  // Events come in window points; the placement is in drawable pixels (more of them on high-DPI screens).
  return {ww > 0 ? static_cast<float>(dw) / ww : 1.0f, wh > 0 ? static_cast<float>(dh) / wh : 1.0f};
}

glm::vec2 WindowTarget::WindowToCanvas(glm::vec2 point) const {
  const glm::vec2 d = point * DrawableScale();
  const Placement p = Place();
  float y = p.upper.w - 0.5f;  // the gap continues the row above the strip
  if (d.y < p.upper.y + p.upper.w) {
    y = d.y - p.upper.y;
  } else if (d.y >= p.stripTop) {
    y = p.upper.w + d.y - p.stripTop;
  }
  return glm::vec2((d.x - p.upper.x) / p.upper.z, y / p.height) * glm::vec2(kCanvasSize);
}

glm::vec2 WindowTarget::CanvasToWindow(glm::vec2 point) const {
  const Placement p = Place();
  const glm::vec2 c = point / glm::vec2(kCanvasSize) * glm::vec2(p.upper.z, p.height);
  const glm::vec2 d{p.upper.x + c.x, c.y < p.upper.w ? p.upper.y + c.y : p.stripTop + c.y - p.upper.w};
  return d / DrawableScale();
}

}  // namespace platform
