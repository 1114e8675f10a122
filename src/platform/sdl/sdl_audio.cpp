#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <fstream>
#include <span>
#include <string>
#include <utility>

#include "engine/audio_synth.hpp"
#include "engine/log.hpp"
#include "platform/sdl/audio_mixer.hpp"

namespace platform {
namespace {

class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }

 private:
  SDL_AudioDeviceID device_;
};

bool HasSoundCard() {
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  if (!cards || !std::getline(cards, first)) return false;
  return first.find("no soundcards") == std::string::npos;
}

// SDL's drivers in its own order, less those that cannot work here. Without a sound card ALSA
// (and sndio, which sits on it) fail noisily on stderr; the file and null drivers are never wanted.
std::string UsableDrivers() {
  const bool card = HasSoundCard();
  std::string list;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string name = SDL_GetAudioDriver(i);
    if (name == "disk" || name == "dummy") continue;
    if (!card && (name == "alsa" || name == "sndio")) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

// Starts SDL's audio; a driver named by the player (SDL_AUDIODRIVER) is used as given.
bool StartAudio() {
  const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  if (chosen != nullptr && *chosen != '\0') return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  const std::string drivers = UsableDrivers();
  if (drivers.empty()) {
    SDL_SetError("no driver for this machine's sound");
    return false;
  }
  SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return started;
}

}  // namespace

SdlAudio::SdlAudio(engine::SoundBank bank) {
  if (!StartAudio()) {
    engine::Log::Info(fmt::format("audio: no sound ({}); playing silently", SDL_GetError()));
    return;
  }
  subsystem_ = true;

  SDL_AudioSpec want{};
  want.freq = engine::kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 20 ms: a tap and its sound feel like one
  want.callback = &SdlAudio::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0) {
    engine::Log::Info(fmt::format("audio: no output device ({}); playing silently", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return;
  }
  // The device stays paused until the mixer exists, so the callback never sees it half made.
  mixer_ = std::make_unique<AudioMixer>(have.freq, have.channels, bank);
  device_ = device;
  engine::Log::Info(fmt::format("audio: {} at {} Hz, {} channels", SDL_GetCurrentAudioDriver(), have.freq,
                                static_cast<int>(have.channels)));
  SDL_PauseAudioDevice(device_, 0);

  // The loop takes a moment to synthesise; the game starts meanwhile and the music joins when ready.
  if (!bank.music) return;
  composer_ = std::thread([this, rate = have.freq, music = std::move(bank.music)] {
    std::vector<float> loop = music(rate, stopComposing_);
    if (stopComposing_) return;
    const DeviceLock lock(device_);
    mixer_->SetMusic(std::move(loop));
  });
}

SdlAudio::~SdlAudio() {
  stopComposing_ = true;
  if (composer_.joinable()) composer_.join();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Fill(void* self, std::uint8_t* stream, int length) {
  auto* audio = static_cast<SdlAudio*>(self);
  std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
  audio->mixer_->Mix(out);
}

void SdlAudio::PlayEffect(engine::SoundId effect) {
  if (device_ == 0) return;
  const DeviceLock lock(device_);
  mixer_->Play(effect);
}

void SdlAudio::SetMusicOn(bool on) {
  if (device_ == 0) return;
  const DeviceLock lock(device_);
  mixer_->SetMusicOn(on);
}

void SdlAudio::SetEffectsOn(bool on) {
  if (device_ == 0) return;
  const DeviceLock lock(device_);
  mixer_->SetEffectsOn(on);
}

SdlAudioSession::SdlAudioSession(engine::SoundBank bank) : audio_(std::make_shared<SdlAudio>(std::move(bank))) {
  engine::Audio::SetBackend(audio_);
}

SdlAudioSession::~SdlAudioSession() {
  if (engine::Audio::Backend() == audio_) engine::Audio::SetBackend(nullptr);
}

}  // namespace platform
