#pragma once

#include <filesystem>
#include <span>
#include <vector>

#include "engine/audio.hpp"

namespace platform {

// A run's effects mixed offline as the device would have played them: each starts at the sample of
// the moment it was asked for, through the same mixer (its voices and limiter), music off.
[[nodiscard]] std::vector<float> RenderTimeline(const engine::SoundBank& bank,
                                                std::span<const engine::PlayedEffect> timeline, double seconds,
                                                int sampleRate);

// A mono 16-bit PCM WAV file; false (logged) when it cannot be written.
bool WriteWav(const std::filesystem::path& path, std::span<const float> samples, int sampleRate);

}  // namespace platform
