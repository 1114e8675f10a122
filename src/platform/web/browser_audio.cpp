// Only the browser build has Web Audio.
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_audio.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <atomic>
#include <span>
#include <utility>

#include "engine/audio_synth.hpp"
#include "engine/log.hpp"
#include "platform/sdl/audio_mixer.hpp"

namespace platform {

// Opens an SDL output device whose callback, Fill, pulls samples from the mixer; the other methods
// only change what the mixer holds or pause the device. A nonzero device_ means mixer_ exists, so
// each method tests device_ before touching it, and a failed start turns them all into no-ops. The
// music composer is kept apart in music_ and run later by ComposeMusic.
BrowserAudio::BrowserAudio(engine::SoundBank bank) : music_(std::move(bank.music)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Info(fmt::format("audio: no sound ({}); playing silently", SDL_GetError()));
    return;
  }
  SDL_AudioSpec want{};
  want.freq = engine::kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &BrowserAudio::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Rate and channel count may differ from the request, so the mixer is built from `have`; the
  // format may not, which lets Fill treat the buffer as floats.
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0) {
    engine::Log::Info(fmt::format("audio: no output device ({}); playing silently", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mixer_ = std::make_unique<AudioMixer>(have.freq, have.channels, bank);
  device_ = device;
  engine::Log::Info(fmt::format("audio: {} at {} Hz, {} channels", SDL_GetCurrentAudioDriver(), have.freq,
                                static_cast<int>(have.channels)));
  // SDL opens devices paused, so Fill cannot run before mixer_ is set.
  SDL_PauseAudioDevice(device_, 0);
}

BrowserAudio::~BrowserAudio() {
  if (device_ == 0) return;
  // Closing first ends the callbacks before mixer_ is destroyed with the members.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BrowserAudio::ComposeMusic() {
  if (device_ == 0 || mixer_->HasMusic() || !music_) return;
  const std::atomic<bool> never{false};  // one thread: nothing can close the page while it composes
  mixer_->SetMusic(music_(mixer_->sampleRate(), never));
}

// Web Audio calls back on the same thread as the frames, so no lock is needed around the mixer.
void BrowserAudio::Fill(void* self, std::uint8_t* stream, int length) {
  auto* audio = static_cast<BrowserAudio*>(self);
  // `length` counts bytes: 1024 stereo frames are 8192 bytes, or 2048 floats.
  audio->mixer_->Mix(
      std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)));
}

void BrowserAudio::SetPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void BrowserAudio::PlayEffect(engine::SoundId effect) {
  // Without a device mixer_ is null and the effect is dropped.
  if (device_ != 0) mixer_->Play(effect);
}

void BrowserAudio::SetMusicOn(bool on) {
  if (device_ != 0) mixer_->SetMusicOn(on);
}

void BrowserAudio::SetEffectsOn(bool on) {
  if (device_ != 0) mixer_->SetEffectsOn(on);
}

}  // namespace platform
#endif
