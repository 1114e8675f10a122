#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {
class World;
}

namespace platform {

struct HeadlessRun {
  int frames = 1;
  float step = 1.0f / 60.0f;
  std::string screenshot;  // PNG of the last frame; none when empty
};

// Runs frames on the fixed step without any display. Returns the process exit status.
int RunHeadless(engine::World& world, const HeadlessRun& run);

struct WindowRun {
  glm::ivec2 windowSize{450, 800};
};

// Runs the game in a window until it is closed. Returns the process exit status.
int RunWindowed(engine::World& world, const WindowRun& run);

}  // namespace platform
