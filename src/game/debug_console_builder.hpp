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
// built and nullptr comes back; asked to open at start there, it says why in the log, with the
// device's digest to allowlist.
engine::GameObject* BuildDebugConsole(SceneBuilder& builder, const std::vector<std::string>& allowlist);
// With the allowlist of the settings; a bad allowlist is logged and builds nothing.
engine::GameObject* BuildDebugConsole(SceneBuilder& builder);

}  // namespace pinlock
