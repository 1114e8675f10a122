#include "platform/sdl/sdl_session.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace platform {

SdlSession::SdlSession(bool video) : subsystems_(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) {
  if (SDL_Init(subsystems_) != 0) throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
  if (TTF_Init() != 0) {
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

}  // namespace platform
