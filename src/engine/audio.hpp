#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace engine {

// The game's short sounds.
enum class Effect { PinPop, IndicatorTick, Win, Lose, Button };

inline constexpr std::array<Effect, 5> kAllEffects{Effect::PinPop, Effect::IndicatorTick, Effect::Win, Effect::Lose,
                                                   Effect::Button};

[[nodiscard]] std::string_view EffectName(Effect effect) noexcept;

// What makes the sound. The facade below has already applied the switches when it calls PlayEffect.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void PlayEffect(Effect effect) = 0;
  virtual void SetMusicOn(bool on) = 0;
  virtual void SetEffectsOn(bool on) = 0;
};

// The silent backend: it remembers what it was asked to play, for tests and headless runs.
class AudioRecorder : public AudioBackend {
 public:
  void PlayEffect(Effect effect) override;
  void SetMusicOn(bool on) override;
  void SetEffectsOn(bool on) override;

  [[nodiscard]] std::vector<Effect> Played() const;
  [[nodiscard]] bool musicOn() const;
  [[nodiscard]] bool effectsOn() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Effect> played_;
  bool musicOn_ = false;
  bool effectsOn_ = true;
};

// The game's sound, whatever plays it. Music starts off (the settings switch it on when the game
// scene starts, so a player who turned it off never hears it) and effects start on.
class Audio {
 public:
  // Dropped while effects are off.
  static void PlayEffect(Effect effect);
  static void SetMusicOn(bool on);
  static void SetEffectsOn(bool on);
  [[nodiscard]] static bool MusicOn();
  [[nodiscard]] static bool EffectsOn();

  // Makes `backend` current and tells it the switches; nullptr goes back to the default recorder.
  static void SetBackend(std::shared_ptr<AudioBackend> backend);
  [[nodiscard]] static std::shared_ptr<AudioBackend> Backend();
  // The default backend, current unless another was set.
  [[nodiscard]] static AudioRecorder& Recorder();
  // Back to the start: default recorder, emptied, music off, effects on.
  static void Reset();
};

}  // namespace engine
