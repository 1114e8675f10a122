#pragma once

#include <vector>

#include "engine/audio.hpp"
#include "engine/audio_synth.hpp"

namespace testing_support {

// A small bank in place of the game's: a short pop, a loud long win, a lose and a 4 s music loop.
enum TestSound : engine::SoundId { kPop, kWin, kLose };

inline engine::SoundBank TestSoundBank() {
  auto tone = [](double seconds, double frequency, float peakDb) {
    return [=](int rate) {
      return engine::RenderTones(rate, seconds, {engine::Tone{.length = seconds, .frequency = frequency, .decay = 0.2}},
                                 peakDb, false);
    };
  };
  engine::SoundBank bank;
  bank.effects = {tone(0.14, 520.0, -9.0f), tone(1.3, 523.0, -6.0f), tone(1.1, 392.0, -8.0f)};
  bank.music = [](int rate, const std::atomic<bool>&) {
    std::vector<engine::Tone> notes;
    for (int i = 0; i < 8; ++i)
      notes.push_back({.start = 0.5 * i, .length = 1.0, .frequency = engine::MidiToHz(60 + i)});
    return engine::RenderTones(rate, 4.0, notes, -18.0f, true);
  };
  return bank;
}

}  // namespace testing_support
