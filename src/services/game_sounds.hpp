#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/audio.hpp"
#include "engine/audio_synth.hpp"

namespace pinlock {

// The game's short sounds; each is its SoundId in the game's sound bank. PinLand is the landing in a
// line's first cell: the landings in the later cells follow it in the bank, each a step higher.
enum class GameSound : engine::SoundId {
  MarkOk,
  MarkNotInPlace,
  MarkKo,
  LockOpen,
  Win,
  Lose,
  Refused,
  CoinCount,
  Gift,
  Unlock,
  Button,
  PinLand,
};

inline constexpr std::array<GameSound, 12> kAllGameSounds{
    GameSound::MarkOk, GameSound::MarkNotInPlace, GameSound::MarkKo,  GameSound::LockOpen,
    GameSound::Win,    GameSound::Lose,           GameSound::Refused, GameSound::CoinCount,
    GameSound::Gift,   GameSound::Unlock,         GameSound::Button,  GameSound::PinLand};

// One landing pitch per cell of the widest line; a wider line repeats the top note.
inline constexpr int kPinLandPitches = 10;

[[nodiscard]] std::string_view GameSoundName(GameSound sound) noexcept;

// Eight bars at 75 beats a minute; the loop's end runs on into its start without a seam.
inline constexpr double kMusicLoopSeconds = 25.6;
// Quiet enough to sit under the effects and to be forgotten; its peak, in dB of full scale.
inline constexpr float kMusicPeakDb = -18.0f;

[[nodiscard]] double EffectSeconds(GameSound effect) noexcept;
[[nodiscard]] float EffectPeakDb(GameSound effect) noexcept;

[[nodiscard]] std::vector<float> SynthesizeGameSound(GameSound effect, int sampleRate = engine::kAudioSampleRate);
// The landing in cell `cell` of a line (clamped to the pitches there are).
[[nodiscard]] std::vector<float> SynthesizePinLanding(int cell, int sampleRate = engine::kAudioSampleRate);
[[nodiscard]] engine::SoundId PinLandingSound(int cell) noexcept;
// A soft pentatonic arpeggio over a low pad, round(kMusicLoopSeconds × rate) samples long; nothing
// once `stop` is set.
[[nodiscard]] std::vector<float> SynthesizeMusicLoop(int sampleRate = engine::kAudioSampleRate,
                                                     const std::atomic<bool>* stop = nullptr);

// Every effect and the music, for the audio backend.
[[nodiscard]] engine::SoundBank GameSoundBank();

// Play through the engine's audio, which drops them while effects are off.
void PlayGameSound(GameSound sound);
void PlayPinLanding(int cell);

}  // namespace pinlock
