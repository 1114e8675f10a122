#pragma once

namespace platform {

// Hands the page's "prefers reduced motion" media query to the engine, where the game's own setting
// starts from it. Call before anything reads the settings.
void ReadBrowserMotionPreference();

}  // namespace platform
