#include "platform/sdl/gpu_presence.hpp"

#include <SDL.h>
#include <unistd.h>

#include <string>

namespace platform {

bool ProcessCanReachGpu() {
#ifdef __linux__
  if (::access("/dev/nvidiactl", R_OK | W_OK) == 0) return true;
  // The kernel numbers render nodes from 128 to 191.
  for (int node = 128; node < 192; ++node) {
    if (::access(("/dev/dri/renderD" + std::to_string(node)).c_str(), R_OK | W_OK) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

void PreferSoftwareRendererWithoutGpu() {
  if (ProcessCanReachGpu()) return;
  // At normal priority, so SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment still decide.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace platform
