#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Sound synthesis from code: pure functions of the sample rate, so the same samples on every machine.
// Buffers are mono floats in [-1, 1].

inline constexpr int kAudioSampleRate = 48000;

// One note: harmonic partials under an attack, an exponential decay and a release that ends at zero,
// so no note ever starts or stops with a click.
struct Tone {
  double start = 0.0;   // seconds
  double length = 0.1;  // seconds, release included
  double frequency = 440.0;
  double gain = 1.0;
  double attack = 0.005;
  double decay = 0.0;  // time constant in seconds; 0 holds the level
  double release = 0.01;
  double glideCents = 0.0;  // pitch change reached after glideSeconds
  double glideSeconds = 0.0;
  std::vector<double> partials{1.0};  // amplitude of harmonic 1, 2, 3, ...
};

[[nodiscard]] double MidiToHz(double note);

// round(seconds × rate) samples holding every tone, scaled so the peak is `peakDb`. With `wrap`, a
// tail past the end continues at the start (a seamless loop). Nothing, once `stop` is set.
[[nodiscard]] std::vector<float> RenderTones(int sampleRate, double seconds, const std::vector<Tone>& tones,
                                             float peakDb, bool wrap, const std::atomic<bool>* stop = nullptr);

// Clamped to [-1, 1], then scaled to ±32767 and rounded.
[[nodiscard]] std::vector<std::int16_t> ToInt16(std::span<const float> samples);

[[nodiscard]] float PeakLevel(std::span<const float> samples) noexcept;
[[nodiscard]] float RmsLevel(std::span<const float> samples) noexcept;
[[nodiscard]] float DecibelsToGain(float decibels) noexcept;
[[nodiscard]] float GainToDecibels(float gain) noexcept;

}  // namespace engine
