#include "platform/run_loop.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <optional>

#include "engine/audio_synth.hpp"
#include "engine/fixed_step.hpp"
#include "engine/log.hpp"
#include "engine/script_targets.hpp"
#include "engine/world.hpp"
#include "persistence/data_folder.hpp"
#include "platform/first_frame_signal.hpp"
#include "platform/headless/audio_render.hpp"
#include "platform/headless/offscreen_capture.hpp"
#include "platform/headless/offscreen_target.hpp"
#include "platform/headless/play_script.hpp"
#include "platform/sdl/gpu_presence.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_clipboard.hpp"
#include "platform/sdl/sdl_keys.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "platform/sdl/window_target.hpp"

namespace platform {
namespace {

std::filesystem::path DataFolderOr(const std::filesystem::path& given) {
  if (!given.empty()) return given;
  try {
    return pinlock::AssetsFolder();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("no designer data folder for sprites and fonts: ") + e.what());
    return {};
  }
}

bool Screenshot(engine::World& world, SceneRenderer& renderer, RenderTarget& target, const std::string& path,
                FirstFrameSignal& firstFrame) {
  target.BeginFrame();
  renderer.Draw(world, target.renderer(), target.pixelSize());
  firstFrame.Shown();
  try {
    target.WritePng(path);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    return false;
  }
}

// Steps through the script on the fixed clock; returns the exit status.
int Play(engine::World& world, const HeadlessRun& run, const PlayScript& script, SceneRenderer& renderer,
         RenderTarget& target, FirstFrameSignal& firstFrame) {
  const double dt = run.step;
  constexpr double kTolerance = 1e-6;
  std::int64_t lastFrame = run.frames;
  if (!script.steps.empty()) {
    lastFrame = std::max<std::int64_t>(
        lastFrame, static_cast<std::int64_t>(std::ceil(script.steps.back().time / dt - kTolerance)));
  }
  std::size_t next = 0;
  for (std::int64_t frame = 0;; ++frame) {
    const double now = static_cast<double>(frame) * dt;
    const double after = static_cast<double>(frame + 1) * dt;
    while (next < script.steps.size()) {
      const ScriptStep& step = script.steps[next];
      const bool touch = step.kind == ScriptStep::Kind::Touch || step.kind == ScriptStep::Kind::TouchTarget ||
                         step.kind == ScriptStep::Kind::Key;
      // Touches and keys are handed over before the frame that reaches their time; the rest happens after it.
      if (step.time > (touch ? after : now) + kTolerance) break;
      ++next;
      const std::string where = fmt::format("{}:{}", script.name, step.line);
      switch (step.kind) {
        case ScriptStep::Kind::Touch:
          world.input().PushTouchStart({step.point, 0});
          break;
        case ScriptStep::Kind::TouchTarget: {
          const auto resolved =
              engine::ScriptTargets::Resolve(world, step.target, step.argument, glm::vec2(kCanvasSize));
          if (!resolved.point) {
            engine::Log::Error(fmt::format("{}: cannot touch {} {} at {:.3f} s: {}", where, step.target, step.argument,
                                           world.time().time, resolved.error));
            return 1;
          }
          world.input().PushTouchStart({*resolved.point, 0});
          break;
        }
        case ScriptStep::Kind::Key:
          world.input().PushKeyDown(step.key);
          break;
        case ScriptStep::Kind::Screenshot:
          if (!Screenshot(world, renderer, target, step.path, firstFrame)) return 1;
          engine::Log::Info(fmt::format("{}: wrote {} at {:.3f} s", where, step.path, world.time().time));
          break;
        case ScriptStep::Kind::Quit:
          return 0;
      }
    }
    if (frame >= lastFrame && next >= script.steps.size()) return 0;
    world.Step(run.step);
    if (world.failed()) return 1;
  }
}

}  // namespace

int RunHeadless(engine::World& world, const HeadlessRun& run) {
  PlayScript script;
  if (!run.script.empty()) {
    try {
      script = LoadPlayScript(run.script);
    } catch (const ScriptError& e) {
      engine::Log::Error(e.what());
      return 2;
    }
  }
  SdlSession sdl(false);
  OffscreenTarget target;
  SceneRenderer renderer(DataFolderOr(run.dataFolder));
  // Nothing but the renderer draws on the target.
  renderer.SetTargetKeepsFrames(true);
  // The studio tools capture through this while the run lasts.
  const engine::SceneCapture::Installation capture(std::make_shared<OffscreenCapture>(DataFolderOr(run.dataFolder)));
  FirstFrameSignal firstFrame;
  const int status = Play(world, run, script, renderer, target, firstFrame);
  if (status == 0 && !run.audioOut.empty()) {
    constexpr double kTailSeconds = 0.5;
    const std::vector<float> mix = RenderTimeline(run.sounds, engine::Audio::Recorder().Timeline(),
                                                  world.time().time + kTailSeconds, engine::kAudioSampleRate);
    if (!WriteWav(run.audioOut, mix, engine::kAudioSampleRate)) return 1;
  }
  if (status != 0 || run.screenshot.empty()) return status;
  // Only the frames that are kept are drawn: headless runs are about game time, not pixels.
  return Screenshot(world, renderer, target, run.screenshot, firstFrame) ? 0 : 1;
}

namespace {

std::filesystem::path ScreenshotFolder(const WindowRun& run) {
  if (!run.screenshotFolder.empty()) return run.screenshotFolder;
  return pinlock::DataFolder::Path() / "Screenshots";
}

std::string ScreenshotName() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return fmt::format("pinlock-{}-{:03}.png", stamp, millis);
}

bool QuitWaiting() {
  SDL_PumpEvents();
  SDL_Event event;
  return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

double CounterSeconds() {
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

}  // namespace

int RunWindowed(engine::World& world, const WindowRun& run) {
  // The game's clock runs from the process's start, as a phone's engine counts its time since startup: the
  // loading screen's wait goes on while the program loads and the window opens, instead of after them.
  double last = CounterSeconds() - SecondsSinceProcessStart().value_or(0.0);
  PreferSoftwareRendererWithoutGpu();
  SdlSession sdl(true);
  RequireVisibleVideoDriver();
  // Declared after the session, so the device closes before SDL quits. Opened once the first frame is on
  // screen, before the first step, so the loading screen does not wait for it and no sound is missed.
  std::optional<SdlAudioSession> audio;
  WindowTarget target("pinlock", run.windowSize, run.bottomStrip);
  SceneRenderer renderer(DataFolderOr(run.dataFolder));
  // The canvas texture is drawn on by the renderer only (Present copies it to the window).
  renderer.SetTargetKeepsFrames(true);
  engine::FixedStep clock;
  // The studio tools capture through this while the run lasts.
  const engine::SceneCapture::Installation capture(std::make_shared<OffscreenCapture>(DataFolderOr(run.dataFolder)));
  const engine::TextShare::Installation clipboard(std::make_shared<SdlClipboard>());
  // Without vsync nothing holds the loop to the display: a frame with nothing to draw would be presented
  // hundreds of times a second and flood the display server.
  const bool vsync = target.presentWaitsForDisplay();
  bool screenshotWanted = false;
  // The window shows what was last presented; after it was covered or resized it is presented again.
  bool presentWanted = true;
  FirstFrameSignal firstFrame;
  for (bool running = true; running;) {
    // Input: window events become the engine's touch-start events.
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        // The close button: SDL turns it into SDL_QUIT only while its hint for the last window says so, and
        // the hint can come from the environment; the window's own close request is taken either way.
        case SDL_QUIT:
          running = false;
          break;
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
        case SDL_KEYDOWN:
          if (event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) screenshotWanted = true;
          if (const auto key = GameKey(event.key)) world.input().PushKeyDown(*key);
          break;
        // The GPU dropped its textures (driver reset): make them again.
        case SDL_RENDER_DEVICE_RESET:
          renderer.ReleaseTextures();
          presentWanted = true;
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_CLOSE) running = false;
          presentWanted = true;
          break;
        default:
          break;
      }
    }
    if (!running) break;
    // Update: whole fixed steps for the real time that passed, as in the tests.
    last = clock.RunDue(last, CounterSeconds, [&] { world.Step(static_cast<float>(clock.step())); });
    if (world.failed()) return 1;
    // A close asked for while the steps ran (a loaded machine takes long over them) ends the run now,
    // before another frame is drawn.
    if (QuitWaiting()) break;
    // Draw.
    target.BeginFrame();
    renderer.Draw(world, target.renderer(), target.pixelSize());
    if (screenshotWanted) {
      screenshotWanted = false;
      try {
        const std::filesystem::path file = ScreenshotFolder(run) / ScreenshotName();
        target.WritePng(file.string());
        engine::Log::Info("screenshot written to " + file.string());
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("screenshot not written: ") + e.what());
      }
    }
    // A frame that drew nothing would present the same picture again (half a millisecond per megapixel).
    if (presentWanted || !renderer.stats().unchanged) target.Present();
    presentWanted = false;
    if (!vsync) {
      // Until the next step is due a frame would show nothing new; waking just after it keeps the time
      // from a step falling due to its frame short.
      const double sinceSteps = CounterSeconds() - last;
      const double untilStep = clock.step() - clock.pending() - sinceSteps;
      if (untilStep > 0.0) SDL_Delay(static_cast<Uint32>(std::ceil(untilStep * 1000.0)));
    }
    if (!audio) {
      firstFrame.Shown();
      audio.emplace(run.sounds);
    }
  }
  return 0;
}

}  // namespace platform
