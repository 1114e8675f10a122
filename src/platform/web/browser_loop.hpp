#pragma once

#include <filesystem>

#include "engine/audio.hpp"

namespace engine {
class World;
}

namespace platform {

struct BrowserRun {
  std::filesystem::path dataFolder;  // designer data (sprites, fonts) as the page preloads it
  engine::SoundBank sounds;          // what the page plays
  float bottomStrip = 0.0f;          // canvas pixels at the bottom that keep to the screen's bottom edge
};

// Hands the world to the browser: each animation frame takes the page's touches and mouse presses,
// advances the world on the fixed 1/60 s step (engine::FixedStep, the desktop window's clock) and draws
// the canvas, which fills the page at the device's pixel ratio. Returns at once; the page runs the frames from then on,
// and `world` must outlive the page.
void RunInBrowser(engine::World& world, const BrowserRun& run);

}  // namespace platform
