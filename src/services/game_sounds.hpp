#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/audio.hpp"
#include "engine/audio_synth.hpp"

namespace pinlock {

// The game's short sounds; each is its SoundId in the game's sound bank.
enum class GameSound : engine::SoundId { PinPop, IndicatorTick, Win, Lose, Button };

inline constexpr std::array<GameSound, 5> kAllGameSounds{GameSound::PinPop, GameSound::IndicatorTick, GameSound::Win,
                                                         GameSound::Lose, GameSound::Button};

[[nodiscard]] std::string_view GameSoundName(GameSound sound) noexcept;

// Eight bars at 75 beats a minute; the loop's end runs on into its start without a seam.
inline constexpr double kMusicLoopSeconds = 25.6;
// Quiet enough to sit under the effects and to be forgotten; its peak, in dB of full scale.
inline constexpr float kMusicPeakDb = -18.0f;

[[nodiscard]] double EffectSeconds(GameSound effect) noexcept;
[[nodiscard]] float EffectPeakDb(GameSound effect) noexcept;

[[nodiscard]] std::vector<float> SynthesizeGameSound(GameSound effect, int sampleRate = engine::kAudioSampleRate);
// A soft pentatonic arpeggio over a low pad, round(kMusicLoopSeconds × rate) samples long.
[[nodiscard]] std::vector<float> SynthesizeMusicLoop(int sampleRate = engine::kAudioSampleRate);

// Every effect and the music, for the audio backend.
[[nodiscard]] engine::SoundBank GameSoundBank();

// Plays through the engine's audio, which drops it while effects are off.
void PlayGameSound(GameSound sound);

}  // namespace pinlock
