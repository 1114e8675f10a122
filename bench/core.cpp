// Speed of the puzzle core: one pin placement on boards of 4 to 10 cells, and whole games.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/grid.hpp"
#include "core/level_reducer.hpp"
#include "core/master_state.hpp"
#include "core/pin_place_reducer.hpp"
#include "engine/random.hpp"
#include "engine/store.hpp"

namespace {

// Allocations made on this thread, so a benchmark can report how many one call costs.
thread_local std::size_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

using pinlock::Grid;
using pinlock::GridPtr;

template <class Call>
double AllocationsOf(const Call& call) {
  const std::size_t before = allocations;
  call();
  return static_cast<double>(allocations - before);
}

std::vector<std::int32_t> RandomPins(engine::Random& random, std::int32_t count, std::int32_t kinds) {
  std::vector<std::int32_t> pins;
  for (std::int32_t i = 0; i < count; ++i) pins.push_back(random.Range(1, kinds + 1));
  return pins;
}

// The placement that fills a line, so each one copies the board and scores a full line.
void BM_GridPlaceCompletingLine(benchmark::State& state) {
  const auto cells = static_cast<std::int32_t>(state.range(0));
  engine::Random random(1);
  const auto code = RandomPins(random, cells, 6);
  GridPtr almostFull = std::make_shared<const Grid>(10, cells, 1);
  for (const auto id : RandomPins(random, cells - 1, 6)) almostFull = almostFull->Place(id, code);
  state.counters["allocations"] = AllocationsOf([&] { benchmark::DoNotOptimize(almostFull->Place(3, code)); });
  for (auto _ : state) {
    GridPtr next = almostFull->Place(3, code);
    benchmark::DoNotOptimize(next);
  }
  state.SetLabel(std::to_string(cells) + " cells, 10 lines");
}
BENCHMARK(BM_GridPlaceCompletingLine)->DenseRange(4, 10);

// A placement into a line that still has free cells.
void BM_GridPlaceIntoLine(benchmark::State& state) {
  const auto cells = static_cast<std::int32_t>(state.range(0));
  engine::Random random(2);
  const auto code = RandomPins(random, cells, 6);
  const GridPtr board = std::make_shared<const Grid>(10, cells, 1);
  state.counters["allocations"] = AllocationsOf([&] { benchmark::DoNotOptimize(board->Place(3, code)); });
  for (auto _ : state) {
    GridPtr next = board->Place(3, code);
    benchmark::DoNotOptimize(next);
  }
}
BENCHMARK(BM_GridPlaceIntoLine)->DenseRange(4, 10);

}  // namespace

namespace {

using pinlock::MasterState;
using pinlock::PinList;
using Pins = pinlock::PinPlaceReducer::ActionCreator;

// A whole level played through the puzzle store: the level start, then random pins until the board
// is won or lost, with one publication per placement as a frame of play makes it.
void BM_StoreRandomGame(benchmark::State& state) {
  const auto cells = static_cast<std::int32_t>(state.range(0));
  constexpr std::int32_t kLines = 8;
  constexpr std::int32_t kKinds = 6;

  auto initial = std::make_shared<MasterState>();
  initial->grid = std::make_shared<const Grid>(0, 0, 0);
  initial->level = std::make_shared<const pinlock::Level>(1, 0);
  initial->code = std::make_shared<const PinList>();
  initial->guessline = std::make_shared<const PinList>();
  std::vector<std::unique_ptr<engine::IReducer<MasterState>>> reducers;
  reducers.push_back(std::make_unique<pinlock::PinPlaceReducer::Reducer>());
  reducers.push_back(std::make_unique<pinlock::LevelReducer::Reducer>());  // as in the game; never reached here
  engine::Store<MasterState> store(initial, std::move(reducers));
  std::int64_t seen = 0;
  auto observer = store.Subject().Subscribe([&](const auto& published) { seen += published->grid->version(); });

  engine::Random random(7);
  std::int64_t placements = 0;
  for (auto _ : state) {
    PinList row;
    for (std::int32_t id = 1; id <= kKinds; ++id) row.push_back(id);
    store.Dispatch(Pins::SetCode(RandomPins(random, cells, kKinds)));
    store.Dispatch(Pins::SetGuess(std::move(row)));
    store.Dispatch(Pins::SetPinGrid(kLines, cells));
    store.Publish();
    while (store.State()->grid->state() == pinlock::GridState::inProgress) {
      store.Dispatch(Pins::Place(random.Range(1, kKinds + 1)));
      store.Publish();
      ++placements;
    }
  }
  benchmark::DoNotOptimize(seen);
  state.SetItemsProcessed(placements);
  state.SetLabel(std::to_string(cells) + " cells, " + std::to_string(kLines) + " lines, items = placements");
}
BENCHMARK(BM_StoreRandomGame)->Arg(4)->Arg(6)->Arg(10);

}  // namespace
