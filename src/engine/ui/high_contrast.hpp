#pragma once

#include "engine/color.hpp"

namespace engine {

// The high-contrast palette, applied as the interface is drawn so that it follows the switch at once and
// also covers colours that views change while they run. Off unless the game's setting turns it on.
[[nodiscard]] bool HighContrast() noexcept;
void SetHighContrast(bool on) noexcept;

// Text drawn in high contrast reaches at least this ratio with the surface under it.
inline constexpr double kHighContrast = 7.0;

// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
[[nodiscard]] double ContrastRatio(Color a, Color b);

// A surface as high contrast draws it: a mid-tone face, on which neither black nor white text would
// reach kHighContrast, is darkened in its own hue until white does; every other colour is kept.
[[nodiscard]] Color HighContrastSurface(Color surface);
// A text as high contrast draws it on `surface` (already as drawn): black or white, whichever stands
// out more, fully opaque unless hidden.
[[nodiscard]] Color HighContrastText(Color text, Color surface);

}  // namespace engine
