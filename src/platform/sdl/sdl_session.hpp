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

}  // namespace platform
