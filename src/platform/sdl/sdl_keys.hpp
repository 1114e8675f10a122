#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input.hpp"

namespace platform {

// The game's key for an SDL key press, the number row and the keypad alike; nothing for keys the game
// does not use and for the repeats of a held key.
[[nodiscard]] std::optional<engine::Key> GameKey(const SDL_KeyboardEvent& event);

}  // namespace platform
