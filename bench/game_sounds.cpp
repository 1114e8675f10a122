#include "services/game_sounds.hpp"

#include <benchmark/benchmark.h>

// The loop is made on a worker thread when the window opens; this is how long the music waits.
static void BM_MusicLoop48k(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(pinlock::SynthesizeMusicLoop(48000));
}
BENCHMARK(BM_MusicLoop48k)->Unit(benchmark::kMillisecond);

// The effects are made before the device starts playing.
static void BM_AllEffects48k(benchmark::State& state) {
  for (auto _ : state) {
    for (pinlock::GameSound e : pinlock::kAllGameSounds)
      benchmark::DoNotOptimize(pinlock::SynthesizeGameSound(e, 48000));
  }
}
BENCHMARK(BM_AllEffects48k)->Unit(benchmark::kMillisecond);
