// The frames a player sees, on the largest board (level 801 on: 10 cells x 10 lines), drawn by the software
// renderer as a window without a GPU draws them, each frame timed whole (the step and the drawing):
// - placing by touch: a finger on an offered pin every ten frames through the real touch path (the pin flies,
//   lands, the line scores and the next one rises);
// - a 60 s demo: the demo player's session, level starts, wins and panels included;
// - idle: a board where nothing moves;
// - the logic of a placement frame (the step alone) with the save on disk.
// Each reports the median, the 99th percentile and the worst frame; goals.py judges them.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/demo_player.hpp"
#include "core/cell.hpp"
#include "core/level_reducer.hpp"
#include "core/line.hpp"
#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/script_targets.hpp"
#include "engine/world.hpp"
#include "game/game_setup.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"
#include "platform/render_target.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_session.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::int32_t kLargestBoardLevel = 801;
constexpr int kCells = 10;
constexpr int kLines = 10;
constexpr int kFramesPerTouch = 10;
constexpr int kDemoFrames = 60 * 60;
constexpr int kTouchFrames = 1200;

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// A fresh save in a folder on the temporary disk (not a RAM disk: the disk's time is part of a frame).
class TemporarySave {
 public:
  explicit TemporarySave(std::int32_t level) {
    static int made = 0;
    pinlock::SetAssetsFolderDefault(PINLOCK_SOURCE_DATA_DIR);
    dir_ = std::filesystem::temp_directory_path() /
           ("pinlock-bench-frames-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::create_directories(dir_);
    pinlock::DataFolder::Set(dir_);
    ::setenv("PINLOCK_DEVICE_ID", "bench-frames", 1);
    engine::World world;
    auto& stores = world.CreateScene("save").CreateObject("stores");
    stores.AddComponent<pinlock::SQLDB>();
    stores.AddComponent<pinlock::UserDB>();
    pinlock::LevelReducer::StoreLevelNumber(level);
  }
  TemporarySave(const TemporarySave&) = delete;
  TemporarySave& operator=(const TemporarySave&) = delete;
  ~TemporarySave() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::filesystem::path dir_;
};

// A memory surface in the window's canvas format, at any size, drawn by SDL's software renderer.
class SurfaceTarget {
 public:
  explicit SurfaceTarget(glm::ivec2 size) : size_(size) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
  }
  SurfaceTarget(const SurfaceTarget&) = delete;
  SurfaceTarget& operator=(const SurfaceTarget&) = delete;
  ~SurfaceTarget() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] glm::ivec2 size() const { return size_; }

 private:
  glm::ivec2 size_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

bool LevelOnBoard(const engine::World& world, std::int32_t level) {
  return world.FindScene("Loading") == nullptr && world.Registered(typeid(pinlock::MasterDux)) != nullptr &&
         pinlock::MasterDux::State()->level->number() >= level && pinlock::MasterDux::State()->grid->version() >= 1;
}

// Frame times in seconds, reported in milliseconds: median, 99th percentile (nearest rank), worst.
void Report(benchmark::State& state, std::vector<double> times, const std::string& prefix = "") {
  if (times.empty()) {
    state.SkipWithError("no frame was timed");
    return;
  }
  std::sort(times.begin(), times.end());
  auto rank = [&](double q) {
    const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(times.size()))) - 1;
    return times[std::min(i, times.size() - 1)] * 1e3;
  };
  state.counters[prefix + "median_ms"] = rank(0.5);
  state.counters[prefix + "p99_ms"] = rank(0.99);
  state.counters[prefix + "worst_ms"] = times.back() * 1e3;
  state.counters[prefix + "frames"] = static_cast<double>(times.size());
}

// The game on level 801, drawn on `pixels` as the window does (the target keeps its frames).
class Session {
 public:
  explicit Session(glm::ivec2 pixels) : save_(kLargestBoardLevel), target_(pixels), renderer_(PINLOCK_SOURCE_DATA_DIR) {
    renderer_.SetTargetKeepsFrames(true);
    pinlock::BuildStartScene(world_);
  }
  engine::World& world() { return world_; }
  void Step() { world_.Step(kFrame); }
  void Draw() { renderer_.Draw(world_, target_.renderer(), target_.size()); }
  [[nodiscard]] bool OnlyChanges() const { return renderer_.stats().onlyChanges; }
  [[nodiscard]] double LayersMade() const { return static_cast<double>(renderer_.stats().layersMade); }
  void ReachBoard() {
    while (!LevelOnBoard(world_, kLargestBoardLevel)) Frame();
  }
  double Frame() {
    const double started = Seconds();
    Step();
    Draw();
    return Seconds() - started;
  }

  // The code becomes the offered row's last pin, which the touches never use, so the board stays in play;
  // a new board when the last line would fill up.
  void KeepInPlay() {
    const auto& offered = *pinlock::MasterDux::State()->guessline;
    pinlock::MasterDux::Dispatch(
        pinlock::PinPlaceReducer::ActionCreator::SetCode(pinlock::PinList(kCells, offered.back())));
    offeredPins_ = static_cast<int>(offered.size()) - 1;
  }
  [[nodiscard]] bool LastLineActive() const {
    const auto& lines = pinlock::MasterDux::State()->grid->lines();
    return !lines.empty() && lines.back().state == pinlock::LineState::active;
  }
  void NewBoard() { pinlock::MasterDux::Dispatch(pinlock::PinPlaceReducer::ActionCreator::SetPinGrid(kLines, kCells)); }
  // A finger on the next offered pin, where the camera shows it.
  void Touch() {
    const auto resolved = engine::ScriptTargets::Resolve(world_, "pin", std::to_string(touches_++ % offeredPins_),
                                                         glm::vec2(platform::kCanvasSize));
    if (resolved.point) world_.input().PushTouchStart({*resolved.point, 0});
  }
  [[nodiscard]] std::int64_t Placements() const {
    std::int64_t placed = 0;
    for (const auto& line : pinlock::MasterDux::State()->grid->lines()) {
      for (const auto& cell : line.cells) placed += cell.state != pinlock::CellState::empty ? 1 : 0;
    }
    return placed;
  }

 private:
  TemporarySave save_;
  platform::SdlSession sdl_{false};
  SurfaceTarget target_;
  platform::SceneRenderer renderer_;
  engine::World world_;
  int offeredPins_ = 1;
  int touches_ = 0;
};

glm::ivec2 Pixels(const benchmark::State& state) { return {state.range(0), state.range(1)}; }

// A finger on a pin every ten frames, for twenty seconds of play.
void BM_PlacingByTouch(benchmark::State& state) {
  for (auto _ : state) {
    Session session(Pixels(state));
    session.ReachBoard();
    session.KeepInPlay();
    for (int f = 0; f < 120; ++f) session.Frame();
    std::vector<double> times;
    int changedOnly = 0;
    const double layersBefore = session.LayersMade();
    for (int f = 0; f < kTouchFrames; ++f) {
      if (f % kFramesPerTouch == 0) {
        if (session.LastLineActive()) session.NewBoard();
        session.Touch();
      }
      times.push_back(session.Frame());
      changedOnly += session.OnlyChanges() ? 1 : 0;
    }
    Report(state, times);
    state.counters["drawn_whole_pct"] = 100.0 * (kTouchFrames - changedOnly) / kTouchFrames;
    state.counters["layers_made"] = session.LayersMade() - layersBefore;
  }
}
BENCHMARK(BM_PlacingByTouch)->Args({720, 1280})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);

// Sixty seconds of the demo player from level 801, every frame drawn.
void BM_Demo60s(benchmark::State& state) {
  for (auto _ : state) {
    Session session(Pixels(state));
    auto& player = session.world()
                       .CreateScene("Demo")
                       .CreateObject("Demo Player")
                       .AddComponent<pinlock::DemoPlayer>([](const pinlock::DemoPlayer::Result&) { return true; });
    session.ReachBoard();
    std::vector<double> times;
    int changedOnly = 0;
    const double layersBefore = session.LayersMade();
    for (int f = 0; f < kDemoFrames && !player.finished(); ++f) {
      times.push_back(session.Frame());
      changedOnly += session.OnlyChanges() ? 1 : 0;
    }
    if (!player.failure().empty()) state.SkipWithError(player.failure().c_str());
    Report(state, times);
    state.counters["drawn_whole_pct"] = 100.0 * (static_cast<double>(times.size()) - changedOnly) /
                                        static_cast<double>(std::max<std::size_t>(1, times.size()));
    state.counters["layers_made"] = session.LayersMade() - layersBefore;
  }
}
BENCHMARK(BM_Demo60s)->Args({720, 1280})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);

// A board with pins on it where nothing moves: ten seconds of frames.
void BM_IdleFrame(benchmark::State& state) {
  for (auto _ : state) {
    Session session(Pixels(state));
    session.ReachBoard();
    session.KeepInPlay();
    for (int f = 0; f < 30 * kFramesPerTouch; ++f) {
      if (f % kFramesPerTouch == 0) session.Touch();
      session.Frame();
    }
    // The last pin lands, a scored line's marks and the next line settle.
    for (int f = 0; f < 300; ++f) session.Frame();
    std::vector<double> times;
    for (int f = 0; f < 600; ++f) times.push_back(session.Frame());
    Report(state, times);
  }
}
BENCHMARK(BM_IdleFrame)->Args({720, 1280})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);

// The step of a frame in which a touch places a pin, with the save on disk: the touch's delivery, the
// placement, its publication and the level in progress written. Nothing is drawn.
void BM_LogicFrameWithPlacement(benchmark::State& state) {
  for (auto _ : state) {
    Session session({720, 1280});
    session.ReachBoard();
    session.KeepInPlay();
    for (int f = 0; f < 60; ++f) session.Step();
    std::vector<double> times;
    for (int t = 0; t < 400; ++t) {
      if (session.LastLineActive()) {
        session.NewBoard();
        for (int f = 0; f < kFramesPerTouch; ++f) session.Step();
      }
      const std::int64_t before = session.Placements();
      session.Touch();
      const double started = Seconds();
      session.Step();
      const double took = Seconds() - started;
      // A touch while a line rises places nothing: not a placement frame.
      if (session.Placements() > before) times.push_back(took);
      for (int f = 0; f < kFramesPerTouch; ++f) session.Step();
    }
    Report(state, times);
  }
}
BENCHMARK(BM_LogicFrameWithPlacement)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
