/*
 * Produces repeatable random numbers from a seed. InitState fills the four state words, NextUInt
 * advances them, and the integer and float mappings each build on NextUInt, so the order of calls
 * decides which values a caller gets.
 */
#include "engine/random.hpp"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) noexcept {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Needs k from 1 to 31, as shifting by 32 bits is undefined.
constexpr std::uint32_t Rotl(std::uint32_t x, int k) noexcept { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::InitState(std::int32_t seed) noexcept {
  // Going through uint32 stops sign extension: seed -1 becomes 0xFFFFFFFF.
  std::uint64_t x = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
  const std::uint64_t a = SplitMix64(x);
  const std::uint64_t b = SplitMix64(x);
  s_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
        static_cast<std::uint32_t>(b >> 32)};
}

std::uint32_t Random::NextUInt() noexcept {
  const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) noexcept {
  // An empty range returns without drawing, so the sequence doesn't advance.
  if (max <= min) return min;
  // Widened first, because max - min can overflow 32 bits. For Range(2, 5) the span is 3, and a
  // draw of 0x80000000 gives offset 1, so the result is 3.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift: exact integer arithmetic, the same everywhere.
  const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::value() noexcept {
  // 24 random bits over 2^24 - 1 steps: exactly representable, 0 and 1 both reachable.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) noexcept {
  const float v = min + (max - min) * value();
  // min + (max - min) can round one step past max; the range is inclusive, never beyond.
  return min <= max ? std::clamp(v, min, max) : std::clamp(v, max, min);
}

Random& Random::Shared() noexcept {
  static Random shared;
  return shared;
}

}  // namespace engine
