#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace pinlock {

class SceneBuilder;

// The developer console over the game, on allowlisted devices only: a small "DBG" toggle in the
// bottom-right corner (the backquote key does the same on a keyboard), the panel of buttons with its
// text line, and a frame-rate readout its "FPS" button switches. On any other device nothing is
// built, nothing is said, and nullptr comes back.
engine::GameObject* BuildDebugConsole(SceneBuilder& builder, const std::vector<std::string>& allowlist);
// With the allowlist compiled into the build (BuiltInConsoleAllowlist).
engine::GameObject* BuildDebugConsole(SceneBuilder& builder);

}  // namespace pinlock
