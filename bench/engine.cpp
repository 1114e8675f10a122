// Engine frame cost and store publication cost. One iteration is one frame (or one dispatch plus
// its publication), so the reported time is the cost per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A typical small view: a little arithmetic on its transform each frame.
class Spinner : public engine::Component {
 protected:
  void Update() override {
    angle_ += engine::World::Current().time().deltaTime;
    transform().localPosition.x = angle_;
  }

 private:
  float angle_ = 0.0f;
};

void BM_EngineFrame(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  const int tweens = static_cast<int>(state.range(1));
  const int timers = static_cast<int>(state.range(2));
  engine::World world;
  engine::Scene& scene = world.CreateScene("bench");
  // Ten components to an object, objects ten to a parent: a shallow tree as scenes have.
  engine::GameObject* parent = nullptr;
  engine::GameObject* object = nullptr;
  for (int i = 0; i < components; ++i) {
    if (i % 100 == 0) parent = &scene.CreateObject("group");
    if (i % 10 == 0) object = &parent->CreateChild("object");
    object->AddComponent<Spinner>();
  }
  std::vector<float> values(static_cast<std::size_t>(tweens));
  for (int i = 0; i < tweens; ++i) {
    // Long enough to keep running for the whole measurement.
    engine::FloatTween(0.0f, 1.0f, 1.0e9f)
        .SetEase(engine::Ease::CubicInOut)
        .OnStep([&values, i](float v) { values[static_cast<std::size_t>(i)] = v; })
        .Start();
  }
  int fired = 0;
  for (int i = 0; i < timers; ++i) world.After(1.0e9 + i, [&fired] { ++fired; });
  world.Step(kFrame);  // Start runs once, outside the measurement

  for (auto _ : state) {
    world.Step(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  if (world.tweens().Count() != static_cast<std::size_t>(tweens) ||
      world.timers().Count() != static_cast<std::size_t>(timers) || fired != 0) {
    state.SkipWithError("the tweens or timers did not stay pending");
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["components"] = components;
}
BENCHMARK(BM_EngineFrame)->Args({1000, 100, 100})->Args({0, 0, 0})->Unit(benchmark::kMicrosecond);

struct BenchState {
  std::shared_ptr<const std::vector<int>> cells = std::make_shared<const std::vector<int>>(40, 0);
  int moves = 0;
  int level = 1;
  std::shared_ptr<const std::vector<int>> code = std::make_shared<const std::vector<int>>(4, 1);
  std::shared_ptr<const std::vector<int>> guess = std::make_shared<const std::vector<int>>(6, 2);

  [[nodiscard]] std::shared_ptr<BenchState> Clone() const { return std::make_shared<BenchState>(*this); }
};

struct MoveAction : engine::ActionBase {
  int cell = 0;
};

class MoveReducer : public engine::Reducer<BenchState, MoveAction> {
 protected:
  std::shared_ptr<BenchState> Reduce(std::shared_ptr<BenchState> state, const MoveAction& action) override {
    // A new record, as the game's reducers make one for every placement.
    auto cells = std::make_shared<std::vector<int>>(*state->cells);
    (*cells)[static_cast<std::size_t>(action.cell) % cells->size()] += 1;
    state->cells = std::move(cells);
    ++state->moves;
    return state;
  }
};

struct OtherAction : engine::ActionBase {};
class OtherReducer : public engine::Reducer<BenchState, OtherAction> {
 protected:
  std::shared_ptr<BenchState> Reduce(std::shared_ptr<BenchState> state, const OtherAction&) override { return state; }
};

void BM_StoreDispatchAndPublish(benchmark::State& state) {
  std::vector<std::unique_ptr<engine::IReducer<BenchState>>> reducers;
  // The action's reducer second, so the class test of the first is paid too.
  reducers.push_back(std::make_unique<OtherReducer>());
  reducers.push_back(std::make_unique<MoveReducer>());
  engine::Store<BenchState> store(std::make_shared<BenchState>(), std::move(reducers));
  const int subscriberCount = static_cast<int>(state.range(0));
  std::vector<engine::Subscription> subscribers;
  std::vector<const std::vector<int>*> lastSeen(static_cast<std::size_t>(subscriberCount), nullptr);
  int syncs = 0;
  for (int i = 0; i < subscriberCount; ++i) {
    // Views compare the record's identity and re-sync on a change.
    subscribers.push_back(
        store.Subject().Subscribe([&lastSeen, &syncs, i](const engine::Store<BenchState>::Published& s) {
          auto& last = lastSeen[static_cast<std::size_t>(i)];
          if (last == s->cells.get()) return;
          last = s->cells.get();
          ++syncs;
        }));
  }
  MoveAction action;
  for (auto _ : state) {
    ++action.cell;
    store.Dispatch(action);
    store.Publish();
  }
  benchmark::DoNotOptimize(syncs);
  if (syncs != subscriberCount * static_cast<int>(state.iterations())) state.SkipWithError("a publication was lost");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreDispatchAndPublish)->Arg(20)->Arg(1);

}  // namespace
