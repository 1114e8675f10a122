/*
 * Puts text on the desktop's clipboard; SDL's nonzero return means failure, which is logged before
 * the caller gets `failed`.
 */
#include "platform/sdl/sdl_clipboard.hpp"

#include <SDL.h>

#include "engine/log.hpp"

namespace platform {

engine::ShareResult SdlClipboard::Share(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    engine::Log::Error(std::string("the clipboard took no text: ") + SDL_GetError());
    return engine::ShareResult::failed;
  }
  return engine::ShareResult::copied;
}

}  // namespace platform
