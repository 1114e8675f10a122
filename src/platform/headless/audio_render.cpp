/*
 * Mixes a list of timed sound effects into a float buffer without an audio device, and writes
 * samples out as a WAV file. RenderTimeline alternates between mixing up to an effect's start and
 * starting it; WriteWav builds the whole file in memory before ReplaceFile puts it on disk.
 */
#include "platform/headless/audio_render.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/audio_synth.hpp"
#include "engine/log.hpp"
#include "persistence/replace_file.hpp"
#include "platform/sdl/audio_mixer.hpp"

namespace platform {

std::vector<float> RenderTimeline(const engine::SoundBank& bank, std::span<const engine::PlayedEffect> timeline,
                                  double seconds, int sampleRate) {
  AudioMixer mixer(sampleRate, 1, bank);
  std::vector<float> out(static_cast<std::size_t>(std::max<long long>(0, std::llround(seconds * sampleRate))));
  std::vector<engine::PlayedEffect> ordered(timeline.begin(), timeline.end());
  // Time order lets the buffer be filled in one forward pass; effects with equal times keep their
  // given order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const engine::PlayedEffect& a, const engine::PlayedEffect& b) { return a.time < b.time; });
  std::size_t done = 0;
  for (const engine::PlayedEffect& effect : ordered) {
    // At 48000 Hz an effect at 0.5 s starts at sample 24000; one past the end lands on the
    // buffer's size and adds no samples.
    const auto at = std::min(out.size(), static_cast<std::size_t>(std::max(0.0, std::round(effect.time * sampleRate))));
    if (at > done) {
      mixer.Mix(std::span<float>(out).subspan(done, at - done));
      done = at;
    }
    mixer.Play(effect.id);
  }
  mixer.Mix(std::span<float>(out).subspan(done));
  return out;
}

bool WriteWav(const std::filesystem::path& path, std::span<const float> samples, int sampleRate) {
  const std::vector<std::int16_t> pcm = engine::ToInt16(samples);
  std::string bytes;
  auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
  };
  const auto data = static_cast<std::uint32_t>(pcm.size() * 2);
  bytes += "RIFF";
  // The size counts what follows this field: 4 bytes of WAVE, 24 of format chunk and 8 of data
  // header make 36.
  put(36 + data, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<std::uint32_t>(sampleRate), 4);
  put(static_cast<std::uint32_t>(sampleRate) * 2, 4);
  put(2, 2);
  put(16, 2);
  bytes += "data";
  put(data, 4);
  for (std::int16_t s : pcm) put(static_cast<std::uint16_t>(s), 2);
  try {
    pinlock::ReplaceFile(path, bytes);
  } catch (const std::exception& e) {
    engine::Log::Error("cannot write " + path.string() + ": " + e.what());
    return false;
  }
  return true;
}

}  // namespace platform
