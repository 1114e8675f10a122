#include "platform/run_loop.hpp"

#include <SDL.h>

#include <algorithm>
#include <exception>

#include "engine/log.hpp"
#include "engine/world.hpp"
#include "platform/headless/offscreen_target.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "platform/sdl/window_target.hpp"

namespace platform {

int RunHeadless(engine::World& world, const HeadlessRun& run) {
  SdlSession sdl(false);
  OffscreenTarget target;
  SceneRenderer renderer;
  for (int frame = 0; frame < run.frames; ++frame) world.Step(run.step);
  if (!run.screenshot.empty()) {
    // Only the frame that is kept is drawn: headless runs are about game time, not pixels.
    target.BeginFrame();
    renderer.Draw(world, target.renderer(), kCanvasSize);
    try {
      target.WritePng(run.screenshot);
    } catch (const std::exception& e) {
      engine::Log::Error(e.what());
      return 1;
    }
  }
  return 0;
}

int RunWindowed(engine::World& world, const WindowRun& run) {
  SdlSession sdl(true);
  WindowTarget target("pinlock", run.windowSize);
  SceneRenderer renderer;
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (bool running = true; running;) {
    // Input: window events become the engine's touch-start events.
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            world.input().PushTouchStart({target.WindowToCanvas({event.button.x, event.button.y}), 0});
          }
          break;
        case SDL_FINGERDOWN: {
          int w = 0;
          int h = 0;
          SDL_GetWindowSize(target.window(), &w, &h);
          world.input().PushTouchStart({target.WindowToCanvas({event.tfinger.x * w, event.tfinger.y * h}),
                                        static_cast<int>(event.tfinger.fingerId)});
          break;
        }
        default: break;
      }
    }
    // Update: the world advances by the real frame time, clamped so a stall does not skip game logic.
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(std::min(0.1, static_cast<double>(now - last) / frequency));
    last = now;
    world.Step(dt);
    // Draw.
    target.BeginFrame();
    renderer.Draw(world, target.renderer(), kCanvasSize);
    target.Present();
  }
  return 0;
}

}  // namespace platform
