#pragma once

namespace engine {

// What the device says of the player's wish for less motion on screen (a browser's media query). The
// game's own setting starts from it; platforms that cannot tell leave it false.
[[nodiscard]] bool SystemPrefersReducedMotion() noexcept;
void SetSystemPrefersReducedMotion(bool prefers) noexcept;

}  // namespace engine
