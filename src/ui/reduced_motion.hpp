#pragma once

namespace pinlock {

// Whether the player asked for less motion (the setting of the scene's UI store; false in a scene
// without one). Views ask as a move starts: moves then jump to where they end but keep their time, so
// the game's flow (when a line scores, when a panel opens) is the same either way.
[[nodiscard]] bool ReducedMotion();

}  // namespace pinlock
