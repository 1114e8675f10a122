// The window on SDL's offscreen video driver: real windows and renderers, no display needed.
#include "platform/sdl/window_target.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform
