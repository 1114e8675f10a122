/*
 * Translates SDL key presses into the game's keys by keycode, so the layout's meaning of a key
 * counts and not its place. Digits are computed by offset and the rest go through a switch; a key
 * with no match gives nullopt.
 */
#include "platform/sdl/sdl_keys.hpp"

namespace platform {
namespace {

engine::Key Digit(int digit) { return static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + digit); }

}  // namespace

std::optional<engine::Key> GameKey(const SDL_KeyboardEvent& event) {
  if (event.repeat != 0) return std::nullopt;
  const SDL_Keycode sym = event.keysym.sym;
  if (sym >= SDLK_0 && sym <= SDLK_9) return Digit(sym - SDLK_0);
  // SDL numbers keypad 1 to 9 in a row with 0 after 9, so 0 has its own case below.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return Digit(sym - SDLK_KP_1 + 1);
  switch (sym) {
    case SDLK_KP_0:
      return Digit(0);
    case SDLK_BACKQUOTE:
      return engine::Key::Backquote;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return engine::Key::Escape;
    case SDLK_BACKSPACE:
      return engine::Key::Backspace;
    case SDLK_TAB:
      return (event.keysym.mod & KMOD_SHIFT) != 0 ? engine::Key::BackTab : engine::Key::Tab;
    case SDLK_UP:
      return engine::Key::Up;
    case SDLK_DOWN:
      return engine::Key::Down;
    case SDLK_LEFT:
      return engine::Key::Left;
    case SDLK_RIGHT:
      return engine::Key::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return engine::Key::Enter;
    case SDLK_SPACE:
      return engine::Key::Space;
    default:
      return std::nullopt;
  }
}

}  // namespace platform
