#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio.hpp"

namespace platform {

class AudioMixer;

// The game's sound in a browser: SDL's Web Audio output, mixed on the page's own thread (the page has
// no other). The page may only start sound after a touch; until then the mixer runs unheard.
// Without Web Audio it stays silent and says so once at info level.
class BrowserAudio final : public engine::AudioBackend {
 public:
  explicit BrowserAudio(engine::SoundBank bank);
  BrowserAudio(const BrowserAudio&) = delete;
  BrowserAudio& operator=(const BrowserAudio&) = delete;
  ~BrowserAudio() override;

  // Synthesises the music loop; it takes a moment, so the loop calls this once the first frame is shown.
  void ComposeMusic();

  // While the page is hidden nothing is heard, and nothing plays on from before when it comes back.
  void SetPaused(bool paused);

  void PlayEffect(engine::SoundId effect) override;
  void SetMusicOn(bool on) override;
  void SetEffectsOn(bool on) override;

 private:
  static void Fill(void* self, std::uint8_t* stream, int length);

  std::uint32_t device_ = 0;
  std::unique_ptr<AudioMixer> mixer_;
  engine::SoundBank::Compose music_;
};

}  // namespace platform
