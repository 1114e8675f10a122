// Only the browser build has animation frames.
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_loop.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <memory>

#include "engine/audio.hpp"
#include "engine/fixed_step.hpp"
#include "engine/world.hpp"
#include "platform/render_target.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_keys.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "platform/sdl/window_target.hpp"
#include "platform/web/browser_audio.hpp"
#include "platform/web/browser_save.hpp"
#include "platform/web/browser_screen_reader.hpp"
#include "platform/web/browser_share.hpp"

namespace platform {
namespace {

// The page's side (web/pre.js) keeps the frame figures and shows the game once it has drawn.
EM_JS(void, ReportFrame, (double workMs, int steps), { Module.pinlockFrames.report(workMs, steps); });
EM_JS(void, ShowStopped, (const char* why), { Module.pinlockFailed(UTF8ToString(why)); });
// The screen's edges a notch or a home bar covers, in CSS pixels: top, right, bottom, left (web/pre.js).
EM_JS(void, ReadSafeArea, (float* out), {
  var a = Module.pinlockSafeArea || [ 0, 0, 0, 0 ];
  for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = a[i];
});

class BrowserLoop {
 public:
  BrowserLoop(engine::World& world, const BrowserRun& run)
      : world_(world),
        audio_(std::make_shared<BrowserAudio>(run.sounds)),
        // The page's stylesheet sizes the canvas; SDL takes that size over this one.
        target_("pinlock", {kCanvasSize.x / 2, kCanvasSize.y / 2}, run.bottomStrip),
        renderer_(run.dataFolder) {
    engine::Audio::SetBackend(audio_);
  }

  static void Frame(void* self) { static_cast<BrowserLoop*>(self)->Frame(); }

  // The page was hidden or shown again. Hidden, the game's time stands still and nothing is heard;
  // shown, it goes on from where it was, without the time it was away.
  void SetPageShown(bool shown) {
    if (hidden_ == !shown) return;
    hidden_ = !shown;
    audio_->SetPaused(hidden_);
    if (shown && last_ >= 0.0) {
      last_ = emscripten_get_now() / 1000.0;
      clock_ = engine::FixedStep();
    }
  }

  // A mirrored button for a screen reader was activated: a touch where the canvas shows it.
  void Press(glm::vec2 canvasPoint) { world_.input().PushTouchStart({canvasPoint, 0}); }

  // The back gesture: the game takes it as the Escape key.
  void Back() { world_.input().PushKeyDown(engine::Key::Escape); }

  [[nodiscard]] double gameTime() const { return world_.time().time; }

  // A point on the canvas in the page's CSS pixels, relative to the canvas element.
  [[nodiscard]] glm::vec2 CanvasToPage(glm::vec2 point) const { return target_.CanvasToWindow(point); }

 private:
  void Frame() {
    if (hidden_) return;
    const double now = emscripten_get_now();
    TakeInput();
    // The first frame runs one step.
    if (last_ < 0.0) last_ = now / 1000.0 - clock_.step();
    int steps = 0;
    last_ = clock_.RunDue(
        last_, [] { return emscripten_get_now() / 1000.0; },
        [&] {
          world_.Step(static_cast<float>(clock_.step()));
          ++steps;
        });
    if (world_.failure()) {
      // The page says why in place of the game; the frames end here.
      ShowStopped(world_.failure()->c_str());
      emscripten_cancel_main_loop();
      return;
    }
    // Nothing moved, so the picture on screen is still right.
    float safe[4] = {};
    ReadSafeArea(safe);
    target_.SetSafeArea({safe[0], safe[1], safe[2], safe[3]});
    if (steps > 0 || frames_ == 0) {
      target_.BeginFrame();
      renderer_.Draw(world_, target_.renderer(), target_.pixelSize());
      target_.Present();
      ++frames_;
    }
    ReportFrame(emscripten_get_now() - now, steps);
    if (frames_ == 2 && !composed_) {
      // After the first picture is up: the player looks at the board while the music is made.
      composed_ = true;
      audio_->ComposeMusic();
    }
  }

  // The same touch path as the desktop window: a tap arrives as a finger and as a mouse press marked
  // as coming from touch; the finger is taken.
  void TakeInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            world_.input().PushTouchStart({target_.WindowToCanvas({event.button.x, event.button.y}), 0});
          }
          break;
        case SDL_FINGERDOWN: {
          int w = 0;
          int h = 0;
          SDL_GetWindowSize(target_.window(), &w, &h);
          world_.input().PushTouchStart({target_.WindowToCanvas({event.tfinger.x * w, event.tfinger.y * h}),
                                         static_cast<int>(event.tfinger.fingerId)});
          break;
        }
        case SDL_KEYDOWN:
          if (const auto key = GameKey(event.key)) world_.input().PushKeyDown(*key);
          break;
        case SDL_RENDER_DEVICE_RESET:  // the WebGL context was lost and given back
          renderer_.ReleaseTextures();
          break;
        default:
          break;
      }
    }
  }

  engine::World& world_;
  SdlSession sdl_{true};
  std::shared_ptr<BrowserAudio> audio_;
  engine::TextShare::Installation share_{std::make_shared<BrowserShare>()};
  engine::ScreenReader::Installation reader_{std::make_shared<BrowserScreenReader>()};
  WindowTarget target_;
  SceneRenderer renderer_;
  engine::FixedStep clock_;
  double last_ = -1.0;  // seconds on the page's clock the steps ran to; none before the first frame
  long frames_ = 0;
  bool composed_ = false;
  bool hidden_ = false;
};

BrowserLoop* running = nullptr;

}  // namespace

void RunInBrowser(engine::World& world, const BrowserRun& run) {
  // Lives as long as the page: the browser calls the frames after this returns.
  running = new BrowserLoop(world, run);
  emscripten_set_main_loop_arg(&BrowserLoop::Frame, running, 0, 0);
}

}  // namespace platform

// For the page's tests: where a canvas point shows in the canvas element, in CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE float pinlock_canvas_to_page_x(float x, float y) {
  return platform::running != nullptr ? platform::running->CanvasToPage({x, y}).x : 0.0f;
}
extern "C" EMSCRIPTEN_KEEPALIVE float pinlock_canvas_to_page_y(float x, float y) {
  return platform::running != nullptr ? platform::running->CanvasToPage({x, y}).y : 0.0f;
}

// The page's side (web/pre.js) tells when it is hidden or shown, and when the back gesture comes.
extern "C" EMSCRIPTEN_KEEPALIVE void pinlock_page_shown(int shown) {
  if (platform::running != nullptr) platform::running->SetPageShown(shown != 0);
}
extern "C" EMSCRIPTEN_KEEPALIVE void pinlock_mirror_press(float x, float y) {
  if (platform::running != nullptr) platform::running->Press({x, y});
}
extern "C" EMSCRIPTEN_KEEPALIVE void pinlock_back() {
  if (platform::running != nullptr) platform::running->Back();
}
// For the page's tests: the game's clock, in seconds.
extern "C" EMSCRIPTEN_KEEPALIVE double pinlock_game_time() {
  return platform::running != nullptr ? platform::running->gameTime() : 0.0;
}
#endif
