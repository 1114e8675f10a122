#pragma once

#include <array>
#include <cstdint>

namespace engine {

// The game's seedable generator: xoshiro128** seeded through splitmix64, with its own
// integer and float mappings, so a seed gives the same numbers on every platform and build.
class Random {
 public:
  explicit Random(std::int32_t seed = 0) noexcept { InitState(seed); }

  void InitState(std::int32_t seed) noexcept;
  [[nodiscard]] std::uint32_t NextUInt() noexcept;
  // In [min, max); min when max <= min.
  [[nodiscard]] std::int32_t Range(std::int32_t min, std::int32_t max) noexcept;
  // In [min, max].
  [[nodiscard]] float Range(float min, float max) noexcept;
  // In [0, 1].
  [[nodiscard]] float value() noexcept;

  // The one generator the game shares (level generation, random picks).
  [[nodiscard]] static Random& Shared() noexcept;

 private:
  std::array<std::uint32_t, 4> s_{};
};

}  // namespace engine
