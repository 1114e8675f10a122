#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio.hpp"

namespace platform {

// Mixes the effects and the music loop into interleaved float frames for the audio device.
// Switching music or effects fades rather than cuts, so nothing clicks. The sounds' levels keep
// what the game plays together under full scale; should more pile up, a limiter turns the whole
// mix down at once and back up over kLimiterReleaseSeconds, so the wave is scaled, never flattened. Not thread-safe:
// the SDL backend calls it under the device lock.
class AudioMixer {
 public:
  static constexpr std::size_t kMaxVoices = 16;
  static constexpr float kMusicFadeSeconds = 0.5f;
  static constexpr float kEffectsFadeSeconds = 0.02f;
  static constexpr float kLimiterCeiling = 0.99f;
  static constexpr float kLimiterReleaseSeconds = 0.25f;

  // Synthesises the bank's effects at once; the music loop, which takes longer, comes through SetMusic.
  AudioMixer(int sampleRate, int channels, const engine::SoundBank& bank);

  void SetMusic(std::vector<float> loop);
  [[nodiscard]] bool HasMusic() const noexcept { return !music_.empty(); }

  // Ignored while effects are off. Past kMaxVoices the oldest sound stops.
  void Play(engine::SoundId effect);
  void SetMusicOn(bool on) noexcept { musicTarget_ = on ? 1.0f : 0.0f; }
  void SetEffectsOn(bool on) noexcept { effectsTarget_ = on ? 1.0f : 0.0f; }

  // Fills whole frames (out.size() / channels of them).
  void Mix(std::span<float> out);

  [[nodiscard]] int sampleRate() const noexcept { return sampleRate_; }
  [[nodiscard]] int channels() const noexcept { return channels_; }
  [[nodiscard]] std::size_t ActiveVoices() const noexcept { return voices_.size(); }
  [[nodiscard]] float musicGain() const noexcept { return musicGain_; }
  // 1 while the mix is under the ceiling; how far the limiter has turned it down otherwise.
  [[nodiscard]] float limiterGain() const noexcept { return limiterGain_; }
  // The next sample of the loop to play; it holds still while the music is silent.
  [[nodiscard]] std::size_t musicPosition() const noexcept { return musicPosition_; }

 private:
  struct Voice {
    const std::vector<float>* sound;
    std::size_t position;
  };
  static float Approach(float value, float target, float step) noexcept;

  int sampleRate_;
  int channels_;
  std::vector<std::vector<float>> effects_;
  std::vector<float> music_;
  std::vector<Voice> voices_;
  std::size_t musicPosition_ = 0;
  float musicGain_ = 0.0f;
  float musicTarget_ = 0.0f;
  float effectsGain_ = 1.0f;
  float effectsTarget_ = 1.0f;
  float limiterGain_ = 1.0f;
};

}  // namespace platform
