// Speed of the board: starting the game scene with its pin pools, a steady frame on the largest
// board, and generating a level.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/level_generator.hpp"
#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "design/design_data.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "game/game_setup.hpp"
#include "persistence/data_folder.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<const pinlock::DesignData> Design() {
  static const auto design = std::make_shared<const pinlock::DesignData>(
      pinlock::LoadDesignData(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "design.json"));
  return design;
}

void UseTemporarySave() {
  pinlock::SetAssetsFolderDefault(PINLOCK_SOURCE_DATA_DIR);
  static const auto dir =
      std::filesystem::temp_directory_path() / ("pinlock-bench-board-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  pinlock::DataFolder::Set(dir);
  ::setenv("PINLOCK_DEVICE_ID", "bench-board", 1);
}

bool LevelOnBoard(const engine::World& world) {
  return world.FindScene("Loading") == nullptr && pinlock::MasterDux::Instance() != nullptr &&
         pinlock::MasterDux::State()->grid->version() >= 1;
}

// From the first frame to level 1 on the board: the loading pause excluded, the build steps, the
// pools of every pin kind and the first level's views included.
void BM_GameSceneStart(benchmark::State& state) {
  UseTemporarySave();
  for (auto _ : state) {
    engine::World world;
    pinlock::BuildStartScene(world, Design());
    state.PauseTiming();
    for (int i = 0; i < 15; ++i) world.Step(kFrame);
    state.ResumeTiming();
    int frames = 0;
    while (!LevelOnBoard(world) && frames++ < 120) world.Step(kFrame);
    benchmark::DoNotOptimize(frames);
  }
}
BENCHMARK(BM_GameSceneStart)->Unit(benchmark::kMillisecond);

// One frame of the game on a 10 x 10 board with every line played and pins on every cell.
void BM_FrameOnTheLargestBoard(benchmark::State& state) {
  UseTemporarySave();
  engine::World world;
  pinlock::BuildStartScene(world, Design());
  while (!LevelOnBoard(world)) world.Step(kFrame);
  using pinlock::PinPlaceReducer;
  pinlock::MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetCode(pinlock::PinList(10, 10)));
  pinlock::MasterDux::Dispatch(
      PinPlaceReducer::ActionCreator::SetGuess(pinlock::PinList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  pinlock::MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetPinGrid(10, 10));
  world.Step(kFrame);
  for (int i = 0; i < 100; ++i) {
    pinlock::MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(1 + i % 9));
    for (int f = 0; f < 10; ++f) world.Step(kFrame);
  }
  for (int f = 0; f < 300; ++f) world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_FrameOnTheLargestBoard)->Unit(benchmark::kMicrosecond);

void BM_GenerateLevel(benchmark::State& state) {
  const auto design = Design();
  engine::Random random;
  std::int32_t number = 1;
  for (auto _ : state) {
    auto puzzle =
        pinlock::GeneratePuzzle(pinlock::EntryForLevel(design->levels, number), number, design->MaxPinId(), random);
    benchmark::DoNotOptimize(puzzle);
    number = number % 2000 + 1;
  }
}
BENCHMARK(BM_GenerateLevel);

}  // namespace
