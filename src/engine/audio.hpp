#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// A short sound, by its index in the game's sound bank.
using SoundId = int;

// What a backend needs to make the game's sounds: each effect and the music loop as mono floats in
// [-1, 1] at a given sample rate. The game fills it; the engine knows no sound by name.
struct SoundBank {
  using Synthesize = std::function<std::vector<float>(int sampleRate)>;
  // The music loop takes seconds to make, so its maker gives up, returning nothing, once `stop` is set:
  // a game closed meanwhile ends at once.
  using Compose = std::function<std::vector<float>(int sampleRate, const std::atomic<bool>& stop)>;
  std::vector<Synthesize> effects;  // indexed by SoundId
  Compose music;                    // may be empty: no music
};

// An effect the game asked for, and when: the world's clock in seconds (0 outside a world).
struct PlayedEffect {
  SoundId id = 0;
  double time = 0.0;
  bool operator==(const PlayedEffect&) const = default;
};

// What makes the sound. The facade below has already applied the switches when it calls PlayEffect.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void PlayEffect(SoundId effect) = 0;
  virtual void SetMusicOn(bool on) = 0;
  virtual void SetEffectsOn(bool on) = 0;
};

// The silent backend: it remembers what it was asked to play, for tests and headless runs.
class AudioRecorder : public AudioBackend {
 public:
  void PlayEffect(SoundId effect) override;
  void SetMusicOn(bool on) override;
  void SetEffectsOn(bool on) override;

  [[nodiscard]] std::vector<SoundId> Played() const;
  // The same, with the moment each was asked for: what a level's audio is rendered from.
  [[nodiscard]] std::vector<PlayedEffect> Timeline() const;
  [[nodiscard]] bool musicOn() const;
  [[nodiscard]] bool effectsOn() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<PlayedEffect> played_;
  bool musicOn_ = false;
  bool effectsOn_ = true;
};

// The game's sound, whatever plays it. Music starts off (the settings switch it on when the game
// scene starts, so a player who turned it off never hears it) and effects start on.
class Audio {
 public:
  // Dropped while effects are off.
  static void PlayEffect(SoundId effect);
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
