/*
 * Holds the high-contrast switch and works out replacement colours from luminance. Luminance feeds
 * ContrastRatio, which decides both whether a surface is darkened and whether its text becomes
 * black or white. The colour functions never read the switch themselves.
 */
#include "engine/ui/high_contrast.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

std::atomic<bool> g_highContrast{false};

double Luminance(Color c) {
  auto channel = [](float v) {
    return v <= 0.04045f ? v / 12.92 : std::pow((static_cast<double>(v) + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

bool HighContrast() noexcept { return g_highContrast.load(std::memory_order_relaxed); }

void SetHighContrast(bool on) noexcept { g_highContrast.store(on, std::memory_order_relaxed); }

double ContrastRatio(Color a, Color b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Surfaces with a luminance between about 0.09 and 0.325 fall short of 7.5 with both text colours
// and are darkened; grey 0.5 takes five steps, to about 0.33.
Color HighContrastSurface(Color surface) {
  // A margin over the bare ratio: the edges of glyphs blend into the face.
  constexpr double kWanted = kHighContrast + 0.5;
  if (ContrastRatio(kBlack, surface) >= kWanted) return surface;
  Color darker = surface;
  // One shared factor per step keeps the hue, and the cap bounds the loop.
  for (int step = 0; step < 40 && ContrastRatio(kWhite, darker) < kWanted; ++step) {
    darker.r *= 0.92f;
    darker.g *= 0.92f;
    darker.b *= 0.92f;
  }
  return darker;
}

Color HighContrastText(Color text, Color surface) {
  const Color pick = ContrastRatio(kWhite, surface) >= ContrastRatio(kBlack, surface) ? kWhite : kBlack;
  return pick.WithAlpha(text.a > 0.0f ? 1.0f : 0.0f);
}

}  // namespace engine
