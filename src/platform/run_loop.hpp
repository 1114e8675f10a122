#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <string>

#include "engine/audio.hpp"

namespace engine {
class World;
}

namespace platform {

struct HeadlessRun {
  int frames = 1;
  float step = 1.0f / 60.0f;
  std::string screenshot;            // PNG of the last frame; none when empty
  std::filesystem::path script;      // a play script (see play_script.hpp); none when empty
  std::filesystem::path dataFolder;  // designer data (sprites, fonts); empty: the game's assets folder
  std::filesystem::path audioOut;    // a WAV of the effects the run played, from `sounds`; none when empty
  engine::SoundBank sounds;
};

// Runs frames on the fixed step without any display. With a script, the run lasts until its quit step,
// or else until its last step or `frames`, whichever is later. Returns the process exit status: 0, 1 when
// a step fails during play (a target that is not there, a file that cannot be written), 2 for a script
// that cannot be read. The WAV, when asked for, runs half a second past the last frame so the last
// effects ring out.
int RunHeadless(engine::World& world, const HeadlessRun& run);

struct WindowRun {
  glm::ivec2 windowSize{450, 800};
  std::filesystem::path dataFolder;        // as for HeadlessRun
  std::filesystem::path screenshotFolder;  // F12 writes here; empty: <the player's data folder>/Screenshots
  engine::SoundBank sounds;                // what the audio device plays
  float bottomStrip = 0.0f;                // canvas pixels at the bottom that keep to the screen's bottom edge
};

// Runs the game in a window until it is closed. Returns the process exit status.
int RunWindowed(engine::World& world, const WindowRun& run);

}  // namespace platform
