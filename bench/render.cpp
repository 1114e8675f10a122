// Frames drawn by the software renderer on the largest board (level 801: 10 cells x 10 lines) in play: at the
// canvas size (720 x 1280, as a window without a GPU draws) and on the headless 2x path with its read-back.
// Each is timed idle (nothing moving) and with placements dispatched to the puzzle store every ten frames: the
// lines fill and score, but no pin flies (the flight starts at the touch); bench/frames.cpp places by touch.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "design/design_data.hpp"
#include "engine/world.hpp"
#include "game/game_setup.hpp"
#include "persistence/data_folder.hpp"
#include "platform/headless/offscreen_target.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_session.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCells = 10;
constexpr int kLines = 10;
// Placements kept on the board: seven full lines, so the board stays in play with lines left to fill.
constexpr int kPlayedPlacements = 7 * kCells;
constexpr int kFramesPerPlacement = 10;
constexpr int kWarmUpFrames = 60;
// Long enough for the line after the last one scored to wait, rise and stand still (about 3.5 s).
constexpr int kSettleFrames = 300;

using pinlock::PinPlaceReducer;

// A fresh save for each board, so one benchmark's kept board is not played back into the next; removed
// after the world that used it.
class TemporarySave {
 public:
  TemporarySave() {
    static int made = 0;
    pinlock::SetAssetsFolderDefault(PINLOCK_SOURCE_DATA_DIR);
    std::filesystem::create_directories(
        dir_ = std::filesystem::temp_directory_path() /
               ("pinlock-bench-render-" + std::to_string(::getpid()) + "-" + std::to_string(++made)));
    pinlock::DataFolder::Set(dir_);
    ::setenv("PINLOCK_DEVICE_ID", "bench-render", 1);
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

// The first level of the designer table with the largest board.
constexpr std::int32_t kLargestBoardLevel = 801;

bool LevelOnBoard(const engine::World& world, std::int32_t version) {
  return world.FindScene("Loading") == nullptr && pinlock::MasterDux::Instance() != nullptr &&
         pinlock::MasterDux::State()->grid->version() >= version;
}

// Level 801 (10 x 10, its own interface), its code set to one offered pin that is never placed.
class LargestBoard {
 public:
  LargestBoard() {
    design_ = std::make_shared<const pinlock::DesignData>(
        pinlock::LoadDesignData(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "design.json"));
    pinlock::BuildStartScene(world_, design_);
    while (!LevelOnBoard(world_, 1)) world_.Step(kFrame);
    const std::int32_t firstBoard = pinlock::MasterDux::State()->grid->version();
    pinlock::LevelReducer::StoreLevelNumber(kLargestBoardLevel);
    pinlock::MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::OpenNextLevel());
    while (!LevelOnBoard(world_, firstBoard + 1)) world_.Step(kFrame);
    if (pinlock::MasterDux::State()->level->number() != kLargestBoardLevel) std::abort();
    // The level's own offered row stays (a board kept for the level must match it); the code becomes its
    // last pin, which the placements never use.
    offered_ = *pinlock::MasterDux::State()->guessline;
    if (offered_.size() < 2) std::abort();
    pinlock::MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetCode(pinlock::PinList(kCells, offered_.back())));
    NewBoard();
  }

  engine::World& world() { return world_; }

  // A fresh board with kPlayedPlacements pins on it, every pin settled and the next line risen into place
  // (it waits, then rises for a second, after its line before is scored).
  void NewBoard() {
    pinlock::MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetPinGrid(kLines, kCells));
    world_.Step(kFrame);
    placed_ = 0;
    while (placed_ < kPlayedPlacements) Place(kFramesPerPlacement);
    for (int f = 0; f < kSettleFrames; ++f) world_.Step(kFrame);
  }

  // One more pin; a new board first when the last line would fill up (the board would be lost).
  [[nodiscard]] bool RoomForAPlacement() const { return placed_ < (kLines - 1) * kCells; }
  void Place(int frames) {
    pinlock::MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(offered_[placed_ % (offered_.size() - 1)]));
    ++placed_;
    for (int f = 0; f < frames; ++f) world_.Step(kFrame);
  }

  [[nodiscard]] bool InPlay() const {
    return pinlock::MasterDux::State()->grid->state() == pinlock::GridState::inProgress;
  }

 private:
  TemporarySave save_;
  std::shared_ptr<const pinlock::DesignData> design_;
  engine::World world_;
  pinlock::PinList offered_;
  int placed_ = 0;
};

void DrawFrames(benchmark::State& state, int supersample, bool readBack, bool placing) {
  platform::SdlSession sdl(false);
  LargestBoard board;
  platform::OffscreenTarget target(supersample);
  platform::SceneRenderer renderer(PINLOCK_SOURCE_DATA_DIR);
  // As the game's own loops do: nothing else draws on the target.
  renderer.SetTargetKeepsFrames(true);
  auto drawFrame = [&] {
    board.world().Step(kFrame);
    target.BeginFrame();
    renderer.Draw(board.world(), target.renderer(), target.pixelSize());
    if (readBack) benchmark::DoNotOptimize(target.ReadFrame());
  };
  // A second of play drawn before the timing, as a game that has been running a while has drawn it.
  for (int f = 0; f < kWarmUpFrames; ++f) drawFrame();
  int frame = 0;
  for (auto _ : state) {
    if (placing && frame % kFramesPerPlacement == 0) {
      if (!board.RoomForAPlacement()) {
        state.PauseTiming();
        board.NewBoard();
        for (int f = 0; f < kWarmUpFrames; ++f) drawFrame();
        state.ResumeTiming();
      }
      board.Place(0);
    }
    ++frame;
    drawFrame();
  }
  if (!board.InPlay()) state.SkipWithError("the board left play: the frames timed are not of a game in play");
  const auto stats = renderer.stats();
  state.counters["meshes"] = stats.meshes;
  state.counters["triangles"] = stats.triangles;
}

void BM_SoftwareFrame720x1280Idle(benchmark::State& state) { DrawFrames(state, 1, false, false); }
void BM_SoftwareFrame720x1280Placing(benchmark::State& state) { DrawFrames(state, 1, false, true); }
void BM_Headless2xFrameWithReadBackIdle(benchmark::State& state) { DrawFrames(state, 2, true, false); }
void BM_Headless2xFrameWithReadBackPlacing(benchmark::State& state) { DrawFrames(state, 2, true, true); }

BENCHMARK(BM_SoftwareFrame720x1280Idle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SoftwareFrame720x1280Placing)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Headless2xFrameWithReadBackIdle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Headless2xFrameWithReadBackPlacing)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
