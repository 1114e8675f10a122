#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pinlock {

enum class Hat : std::int32_t {
  hat0None = 0,  // no hat
  hat1Flower = 1,
  hat2Bunny = 2,
  hat3Crown = 3,
  hat4FlowerCrown = 4,
  hat5 = 5,
  hat6 = 6,
  hat7 = 7,
  hat8 = 8,
  hat9 = 9,             // owned and worn on a first start
  hatUndefined = 1000,  // no hat has been shown yet; never stored
};

// The hats a player can own, in enumeration order.
inline constexpr std::array<Hat, 10> ALL_HATS = {
    Hat::hat0None, Hat::hat1Flower, Hat::hat2Bunny, Hat::hat3Crown, Hat::hat4FlowerCrown,
    Hat::hat5,     Hat::hat6,       Hat::hat7,      Hat::hat8,      Hat::hat9};

// "hat3Crown"; a value outside the enumeration gives its number.
[[nodiscard]] std::string MemberName(Hat hat);
[[nodiscard]] std::optional<Hat> HatFromName(std::string_view name);
// One of ALL_HATS (hatUndefined and unknown numbers are not).
[[nodiscard]] bool IsOwnableHat(Hat hat) noexcept;

}  // namespace pinlock
