/*
 * Computes easing curves from powers and sines, and finds a curve by its exact, case-sensitive
 * name.
 */
#include "engine/easing.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

float Evaluate(Ease ease, float t) noexcept {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::QuadIn:
      return t * t;
    case Ease::CubicIn:
      return t * t * t;
    case Ease::CubicOut: {
      // The "in" cubic moved to end at 1: t = 0.5 gives u = -0.5 and 0.875.
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::CubicInOut: {
      // Both halves meet at 0.5: 4 × 0.125 on this side, 0.5 × (-1) + 1 on the other.
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::QuintOut: {
      const float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::QuintInOut: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::SineIn:
      // The end is returned as exactly 1, since the cosine of a rounded pi / 2 need not be zero.
      return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * pi / 2.0f);
    case Ease::SineOut:
      return std::sin(t * pi / 2.0f);
    case Ease::SineInOut:
      return t >= 1.0f ? 1.0f : -0.5f * (std::cos(pi * t) - 1.0f);
  }
  // Reached only by a value outside the enumeration, which is treated as linear.
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) noexcept {
  // A new easing needs a row here, a larger count and a case in Evaluate.
  static constexpr std::array<std::pair<std::string_view, Ease>, 10> names{{
      {"linear", Ease::Linear},
      {"quadIn", Ease::QuadIn},
      {"cubicIn", Ease::CubicIn},
      {"cubicOut", Ease::CubicOut},
      {"cubicInOut", Ease::CubicInOut},
      {"quintOut", Ease::QuintOut},
      {"quintInOut", Ease::QuintInOut},
      {"sineIn", Ease::SineIn},
      {"sineOut", Ease::SineOut},
      {"sineInOut", Ease::SineInOut},
  }};
  for (const auto& [n, e] : names) {
    if (n == name) return e;
  }
  return std::nullopt;
}

}  // namespace engine
