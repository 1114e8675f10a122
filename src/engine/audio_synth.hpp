#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio.hpp"

namespace engine {

// The game's sounds, synthesised from code: pure functions of the sample rate, the same samples on
// every machine. Buffers are mono floats in [-1, 1].

inline constexpr int kAudioSampleRate = 48000;

// Eight bars at 75 beats a minute; the loop's end runs on into its start without a seam.
inline constexpr double kMusicLoopSeconds = 25.6;
// Quiet enough to sit under the effects and to be forgotten; its peak, in dB of full scale.
inline constexpr float kMusicPeakDb = -18.0f;

[[nodiscard]] double EffectSeconds(Effect effect) noexcept;
[[nodiscard]] float EffectPeakDb(Effect effect) noexcept;

[[nodiscard]] std::vector<float> SynthesizeEffect(Effect effect, int sampleRate = kAudioSampleRate);
// A soft pentatonic arpeggio over a low pad, round(kMusicLoopSeconds × rate) samples long.
[[nodiscard]] std::vector<float> SynthesizeMusicLoop(int sampleRate = kAudioSampleRate);

// Clamped to [-1, 1], then scaled to ±32767 and rounded.
[[nodiscard]] std::vector<std::int16_t> ToInt16(std::span<const float> samples);

[[nodiscard]] float PeakLevel(std::span<const float> samples) noexcept;
[[nodiscard]] float RmsLevel(std::span<const float> samples) noexcept;
[[nodiscard]] float DecibelsToGain(float decibels) noexcept;
[[nodiscard]] float GainToDecibels(float gain) noexcept;

}  // namespace engine
