/*
 * Adds the sounding effects and the looped music sample by sample, scales each group by its own
 * gain, limits the sum and writes that one value to every channel. The constructor renders the
 * effects once. Play then queues voices that point into those buffers, and Mix advances the voices
 * and drops them when they end. The on/off setters move only the targets, and Mix walks the gains
 * towards them.
 */
#include "platform/sdl/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixer::AudioMixer(int sampleRate, int channels, const engine::SoundBank& bank)
    : sampleRate_(sampleRate), channels_(std::max(1, channels)) {
  effects_.reserve(bank.effects.size());
  for (const engine::SoundBank::Synthesize& synthesize : bank.effects) {
    // An entry without a synthesiser still takes a slot, so a sound's id stays its index.
    effects_.push_back(synthesize ? synthesize(sampleRate_) : std::vector<float>{});
  }
  voices_.reserve(kMaxVoices);
}

void AudioMixer::SetMusic(std::vector<float> loop) {
  music_ = std::move(loop);
  // Mix reads before it checks for the end, so an old position could lie past a shorter loop.
  musicPosition_ = 0;
}

void AudioMixer::Play(engine::SoundId effect) {
  if (effectsTarget_ <= 0.0f) return;
  const auto index = static_cast<std::size_t>(effect);
  if (effect < 0 || index >= effects_.size() || effects_[index].empty()) return;
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back(Voice{&effects_[index], 0});
}

float AudioMixer::Approach(float value, float target, float step) noexcept {
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

void AudioMixer::Mix(std::span<float> out) {
  const std::size_t frames = out.size() / static_cast<std::size_t>(channels_);
  const float musicStep = 1.0f / (kMusicFadeSeconds * static_cast<float>(sampleRate_));
  const float effectsStep = 1.0f / (kEffectsFadeSeconds * static_cast<float>(sampleRate_));
  const float releaseStep = 1.0f / (kLimiterReleaseSeconds * static_cast<float>(sampleRate_));
  for (std::size_t frame = 0; frame < frames; ++frame) {
    float value = 0.0f;
    if (!music_.empty() && (musicGain_ > 0.0f || musicTarget_ > 0.0f)) {
      musicGain_ = Approach(musicGain_, musicTarget_, musicStep);
      value += music_[musicPosition_] * musicGain_;
      if (++musicPosition_ == music_.size()) musicPosition_ = 0;
    }
    if (!voices_.empty()) {
      effectsGain_ = Approach(effectsGain_, effectsTarget_, effectsStep);
      float effects = 0.0f;
      for (Voice& voice : voices_) {
        if (voice.position < voice.sound->size()) effects += (*voice.sound)[voice.position++];
      }
      value += effects * effectsGain_;
      std::erase_if(voices_, [](const Voice& v) { return v.position >= v.sound->size(); });
      // Faded-out voices are dropped, so switching effects back on does not resume them halfway.
      if (effectsGain_ <= 0.0f) voices_.clear();
    } else {
      // With nothing sounding there is nothing to click, so the next effect starts at full gain.
      effectsGain_ = effectsTarget_;
    }
    const float level = std::abs(value) * limiterGain_;
    // A sum of 1.98 at gain 1 sets the gain to 0.5, which gives 0.99.
    if (level > kLimiterCeiling) limiterGain_ = kLimiterCeiling / std::abs(value);
    value = std::clamp(value * limiterGain_, -kLimiterCeiling, kLimiterCeiling);
    limiterGain_ = std::min(1.0f, limiterGain_ + releaseStep);
    for (int c = 0; c < channels_; ++c) out[frame * static_cast<std::size_t>(channels_) + c] = value;
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(frames * static_cast<std::size_t>(channels_)), out.end(), 0.0f);
}

}  // namespace platform
