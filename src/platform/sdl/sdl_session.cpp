/*
 * Starts SDL with its font and image helpers in the constructor and shuts them down in reverse
 * order in the destructor. A separate check, useful only once the video subsystem is running,
 * refuses a driver that shows nothing.
 */
#include "platform/sdl/sdl_session.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

SdlSession::SdlSession(bool video) : subsystems_(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) {
  if (SDL_Init(subsystems_) != 0) throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
  if (TTF_Init() != 0) {
    // A destructor does not run for an object whose constructor throws, so SDL is shut down by
    // hand here.
    SDL_Quit();
    throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
  }
  IMG_Init(IMG_INIT_PNG);
}

SdlSession::~SdlSession() {
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

void RequireVisibleVideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // A null driver becomes an empty name, which matches none of the unseen ones and so passes.
  const std::string_view chosen = driver != nullptr ? driver : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') return;
  constexpr std::array<std::string_view, 3> kUnseen{"offscreen", "dummy", "evdev"};
  for (const auto unseen : kUnseen) {
    if (chosen != unseen) continue;
    const char* display = std::getenv("DISPLAY");
    throw std::runtime_error("no display answered (DISPLAY=" + std::string(display != nullptr ? display : "") +
                             "), so a window would show nothing (SDL chose its \"" + std::string(chosen) +
                             "\" video driver); start the game where a display runs, or use --headless");
  }
}

}  // namespace platform
