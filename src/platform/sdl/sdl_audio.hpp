#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/audio.hpp"

namespace platform {

class AudioMixer;

// The game's sound through SDL: the default output device, fed by a callback that mixes the
// effects and the music loop. Without a device (none on the machine, or SDL_AUDIODRIVER=dummy
// with nothing behind it) it stays silent and says so once at info level; that is not an error.
class SdlAudio final : public engine::AudioBackend {
 public:
  explicit SdlAudio(engine::SoundBank bank);
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() override;

  [[nodiscard]] bool HasDevice() const noexcept { return device_ != 0; }

  void PlayEffect(engine::SoundId effect) override;
  void SetMusicOn(bool on) override;
  void SetEffectsOn(bool on) override;

 private:
  static void Fill(void* self, std::uint8_t* stream, int length);

  std::uint32_t device_ = 0;
  bool subsystem_ = false;
  std::unique_ptr<AudioMixer> mixer_;
  std::atomic<bool> stopComposing_{false};
  std::thread composer_;
};

// Makes SDL audio the game's audio for the life of the object, then hands back to the silent
// recorder. Create it after SDL is started, in the scope that runs the window.
class SdlAudioSession {
 public:
  explicit SdlAudioSession(engine::SoundBank bank);
  SdlAudioSession(const SdlAudioSession&) = delete;
  SdlAudioSession& operator=(const SdlAudioSession&) = delete;
  ~SdlAudioSession();

  [[nodiscard]] bool HasDevice() const noexcept { return audio_->HasDevice(); }

 private:
  std::shared_ptr<SdlAudio> audio_;
};

}  // namespace platform
