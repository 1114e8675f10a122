// Speed of the code solver the demo player and the level analysis guess with: a whole level from 3 to
// 10 cells, the worst single guess on 10 cells, and the demo's frames on the largest boards.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/demo_player.hpp"
#include "core/code_solver.hpp"
#include "core/grid.hpp"
#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "game/game_setup.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"

namespace {

// This thread's processor time: on a shared machine, wall time per frame mostly measures the neighbours.
double ThreadSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<std::int32_t> Pins(std::int32_t kinds) {
  std::vector<std::int32_t> pins;
  for (std::int32_t id = 1; id <= kinds; ++id) pins.push_back(id);
  return pins;
}

// Plays one code to the end with consistent guesses; calls `timed(seconds)` per guess.
template <class Timed>
int SolveOne(const std::vector<std::int32_t>& code, std::int32_t kinds, std::int32_t seed, Timed timed) {
  pinlock::CodeSolver solver(Pins(kinds), code.size(), seed);
  std::vector<pinlock::Cell> line(code.size());
  for (int lines = 1;; ++lines) {
    const double started = ThreadSeconds();
    const auto guess = solver.NextGuess();
    timed(ThreadSeconds() - started);
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i].state != pinlock::CellState::ok) line[i] = {(*guess)[i], pinlock::CellState::placed};
    }
    pinlock::Grid::CheckCode(line, code);
    if (pinlock::Grid::IsAllOk(line)) return lines;
    solver.AddScoredLine(line);
    line = pinlock::Grid::PrepareNextGuess(line);
  }
}

std::vector<std::int32_t> RandomCode(engine::Random& random, std::size_t cells, std::int32_t kinds) {
  std::vector<std::int32_t> code(cells);
  for (auto& id : code) id = random.Range(1, kinds + 1);
  return code;
}

// Every guess of one level, as the level table sizes it (pins offered: one more kind than cells, at most 10).
void BM_SolverLevel(benchmark::State& state) {
  const auto cells = static_cast<std::size_t>(state.range(0));
  const std::int32_t kinds = std::min<std::int32_t>(static_cast<std::int32_t>(cells) + 1, 10);
  engine::Random random(11);
  std::int64_t lines = 0;
  std::int32_t seed = 0;
  for (auto _ : state) lines += SolveOne(RandomCode(random, cells, kinds), kinds, ++seed, [](double) {});
  state.counters["lines"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kAvgIterations);
  state.SetLabel(std::to_string(cells) + " cells, " + std::to_string(kinds) + " kinds");
}
BENCHMARK(BM_SolverLevel)->DenseRange(3, 10)->Unit(benchmark::kMicrosecond);

// The slowest single guess over many 10 x 10 games.
void BM_SolverWorstGuessOn10Cells(benchmark::State& state) {
  double worst = 0.0;
  std::vector<double> all;
  for (auto _ : state) {
    engine::Random random(5);
    for (std::int32_t game = 0; game < 2000; ++game) {
      SolveOne(RandomCode(random, 10, 10), 10, game, [&](double seconds) {
        worst = std::max(worst, seconds);
        all.push_back(seconds);
      });
    }
  }
  std::sort(all.begin(), all.end());
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["p99_us"] = all[all.size() * 99 / 100] * 1e6;
  state.SetLabel("goal: worst guess <= 2 ms");
}
BENCHMARK(BM_SolverWorstGuessOn10Cells)->Iterations(1)->Unit(benchmark::kMillisecond);

void UseTemporarySave(std::int32_t level) {
  pinlock::SetAssetsFolderDefault(PINLOCK_SOURCE_DATA_DIR);
  const auto dir = std::filesystem::temp_directory_path() / ("pinlock-bench-solver-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  pinlock::DataFolder::Set(dir);
  ::setenv("PINLOCK_DEVICE_ID", "bench-solver", 1);
  engine::World world;
  auto& stores = world.CreateScene("save").CreateObject("stores");
  stores.AddComponent<pinlock::SQLDB>();
  stores.AddComponent<pinlock::UserDB>();
  pinlock::LevelReducer::StoreLevelNumber(level);
}

// The demo player on the 10 x 10 boards from level 801, frame by frame without drawing, in processor
// time: the frames in which it touches pins and chooses lines are the ones that matter; the frames
// that start a level or win one (which writes the save) are reported apart.
void BM_DemoFramesOnTheLargestBoards(benchmark::State& state) {
  double worstPlay = 0.0;
  double worstStart = 0.0;
  double worstWin = 0.0;
  int levels = 0;
  for (auto _ : state) {
    UseTemporarySave(801);
    engine::World world;
    pinlock::BuildStartScene(world);
    auto& player =
        world.CreateScene("Demo")
            .CreateObject("Demo Player")
            .AddComponent<pinlock::DemoPlayer>([&](const pinlock::DemoPlayer::Result&) { return ++levels < 5; });
    std::int32_t levelVersion = -1;
    bool wasOver = false;
    for (int frame = 0; !player.finished() && frame < 60 * 60 * 20; ++frame) {
      const double started = ThreadSeconds();
      world.Step(1.0f / 60.0f);
      const double took = ThreadSeconds() - started;
      if (world.Registered(typeid(pinlock::MasterDux)) == nullptr) continue;  // still loading
      const auto& level = pinlock::MasterDux::State()->level;
      // A frame that starts a level builds its board; the others are where the player touches and guesses.
      const bool start = level->version() != levelVersion;
      levelVersion = level->version();
      // The frame a board is won writes the save (the next level, the statistics): a disk's time, not play.
      const bool won = pinlock::MasterDux::State()->grid->state() != pinlock::GridState::inProgress && !wasOver;
      wasOver = pinlock::MasterDux::State()->grid->state() != pinlock::GridState::inProgress;
      double& worst = start ? worstStart : won ? worstWin : worstPlay;
      worst = std::max(worst, took);
    }
  }
  state.counters["worst_play_frame_ms"] = worstPlay * 1e3;
  state.counters["worst_level_start_frame_ms"] = worstStart * 1e3;
  state.counters["worst_win_frame_ms"] = worstWin * 1e3;
  state.counters["levels"] = levels;
  state.SetLabel("goal: play frames <= 16 ms");
}
BENCHMARK(BM_DemoFramesOnTheLargestBoards)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
