// The window on SDL's offscreen video driver: real windows and renderers, no display needed.
#include "platform/sdl/window_target.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_session.hpp"

namespace platform {
namespace {

class OffscreenWindow : public ::testing::Test {
 protected:
  // The software renderer straight over the window's framebuffer, as the game asks for without a GPU: an
  // accelerated framebuffer would load the system GL driver, whose leaks no suppression can name.
  OffscreenWindow() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  ~OffscreenWindow() override {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
};

// The window loop paces itself only when Present does not: a software renderer that is taken at its word
// about vsync draws hundreds of unchanged frames a second.
TEST_F(OffscreenWindow, ASoftwareRendererAskedForVsyncDoesNotWaitForTheDisplay) {
  const SdlSession sdl(true);
  const WindowTarget target("pinlock", {450, 800});
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(target.renderer(), &info), 0);
  ASSERT_NE(info.flags & SDL_RENDERER_SOFTWARE, 0u);
  if ((info.flags & SDL_RENDERER_PRESENTVSYNC) == 0) GTEST_SKIP() << "this SDL does not claim vsync here";
  EXPECT_FALSE(target.presentWaitsForDisplay());
}

// Every shape of screen, portrait and landscape: the canvas stays whole on it, the strip (the banner's) keeps to
// the bottom edge of a tall screen with the part above it at the top, a touch lands where the canvas point shows,
// and the screen's edges show the canvas's edges, never black.
TEST_F(OffscreenWindow, AtEveryShapeTheCanvasFitsTheStripKeepsToTheBottomAndNoEdgeIsBlack) {
  const SdlSession sdl(true);
  constexpr float kStrip = 100.0f;
  using Insets = WindowTarget::Insets;
  const Insets none;
  const Insets notch{47.0f, 0.0f, 34.0f, 0.0f};  // a phone's notch and home bar, in window points
  for (const auto& [w, h, insets] :
       {std::tuple{9.0f, 21.0f, none}, std::tuple{9.0f, 19.5f, none}, std::tuple{9.0f, 16.0f, none},
        std::tuple{3.0f, 4.0f, none}, std::tuple{4.0f, 3.0f, none}, std::tuple{19.5f, 9.0f, none},
        std::tuple{9.0f, 19.5f, notch}, std::tuple{19.5f, 9.0f, Insets{0.0f, 47.0f, 21.0f, 47.0f}}}) {
    const glm::ivec2 size{static_cast<int>(std::lround(w * 40.0f)), static_cast<int>(std::lround(h * 40.0f))};
    SCOPED_TRACE(testing::Message() << w << ":" << h << " = " << size.x << "x" << size.y << ", insets " << insets.top
                                    << " " << insets.right << " " << insets.bottom << " " << insets.left);
    WindowTarget target("pinlock", size, kStrip);
    target.SetSafeArea(insets);
    int dw = 0;
    int dh = 0;
    SDL_GetWindowSizeInPixels(target.window(), &dw, &dh);
    target.BeginFrame();
    const WindowTarget::Placement p = target.Place();
    const float scale = static_cast<float>(dh) / static_cast<float>(size.y);  // drawable pixels per point
    EXPECT_GE(p.upper.x, insets.left * scale - 0.5f);
    EXPECT_GE(p.upper.y, insets.top * scale - 0.5f);
    EXPECT_LE(p.upper.x + p.upper.z, dw - insets.right * scale + 0.5f);
    EXPECT_LE(p.upper.y + p.upper.w, p.stripTop + 0.5f) << "the part and the strip do not overlap";
    EXPECT_LE(p.stripTop + (p.height - p.upper.w), dh - insets.bottom * scale + 0.5f);
    if (h / w > 16.0f / 9.0f) {
      EXPECT_NEAR(p.upper.y, insets.top * scale, 1.0f) << "a tall screen: the part keeps to the top";
      EXPECT_NEAR(p.stripTop + (p.height - p.upper.w), dh - insets.bottom * scale, 1.0f)
          << "and the strip to the bottom";
    }
    for (const glm::vec2 point : {glm::vec2{10.0f, 10.0f}, glm::vec2{710.0f, 1170.0f}, glm::vec2{360.0f, 1230.0f},
                                  glm::vec2{700.0f, 1275.0f}}) {
      const glm::vec2 back = target.WindowToCanvas(target.CanvasToWindow(point));
      EXPECT_NEAR(back.x, point.x, 1.0f) << point.x << "," << point.y;
      EXPECT_NEAR(back.y, point.y, 1.0f) << point.x << "," << point.y;
    }

    // The canvas: red above the strip, blue in it.
    const glm::ivec2 pixels = target.pixelSize();
    const int split = static_cast<int>(p.upper.w);
    SDL_SetRenderDrawColor(target.renderer(), 255, 0, 0, 255);
    SDL_RenderClear(target.renderer());
    SDL_SetRenderDrawColor(target.renderer(), 0, 0, 255, 255);
    const SDL_Rect strip{0, split, pixels.x, pixels.y - split};
    SDL_RenderFillRect(target.renderer(), &strip);
    target.Present();
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh) * 4);
    ASSERT_EQ(SDL_RenderReadPixels(target.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, screen.data(), dw * 4), 0)
        << SDL_GetError();
    const auto at = [&](int x, int y) { return screen.data() + (static_cast<std::size_t>(y) * dw + x) * 4; };
    int black = 0;
    for (int x = 0; x < dw; ++x) {
      for (const int y : {0, dh - 1}) black += at(x, y)[0] + at(x, y)[1] + at(x, y)[2] == 0 ? 1 : 0;
    }
    for (int y = 0; y < dh; ++y) {
      for (const int x : {0, dw - 1}) black += at(x, y)[0] + at(x, y)[1] + at(x, y)[2] == 0 ? 1 : 0;
    }
    EXPECT_EQ(black, 0);
    EXPECT_EQ(at(dw / 2, dh - 1)[2], 255) << "the strip's colour at the bottom edge";
    EXPECT_EQ(at(dw / 2, 0)[0], 255) << "the part's colour at the top edge";
    if (p.stripTop - (p.upper.y + p.upper.w) >= 2.0f) {
      const int gap = static_cast<int>((p.upper.y + p.upper.w + p.stripTop) / 2.0f);
      EXPECT_EQ(at(dw / 2, gap)[0], 255) << "the row above the strip goes on down to it, at " << gap;
      EXPECT_EQ(at(dw / 2, gap)[2], 0) << "the row above the strip goes on down to it, at " << gap;
    }
  }
}

}  // namespace
}  // namespace platform
