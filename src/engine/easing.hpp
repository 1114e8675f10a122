#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Penner easings, named so designer data can refer to them.
enum class Ease { Linear, QuadIn, CubicIn, CubicOut, CubicInOut, QuintOut, QuintInOut, SineIn, SineOut, SineInOut };

// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 for every easing.
[[nodiscard]] float Evaluate(Ease ease, float t) noexcept;
[[nodiscard]] std::optional<Ease> EaseFromName(std::string_view name) noexcept;

}  // namespace engine
