#pragma once

#include <cstdint>

namespace platform {

// SDL, SDL_ttf and SDL_image initialised for the life of the object.
class SdlSession {
 public:
  // `video`: also start the video subsystem (not needed to render offscreen).
  explicit SdlSession(bool video);
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession();

 private:
  std::uint32_t subsystems_;
};

// Throws unless SDL's video driver shows its windows to someone. When no display answers, SDL falls back
// to a driver that draws nowhere, and the game would play on, unseen, until killed; a driver named in
// SDL_VIDEODRIVER is taken as asked for.
void RequireVisibleVideoDriver();

}  // namespace platform
