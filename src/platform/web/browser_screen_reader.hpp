#pragma once

#include "engine/screen_reader.hpp"

namespace platform {

// The page's mirror of the game for screen readers: beside the canvas (which it hides from them) a
// visually hidden part of the page holds the board as a list of lines, the offered pins and the
// buttons as buttons (the open panel's inside a dialog), and a polite live region. Activating a
// mirrored button touches the canvas where that button is, through the game's touch input.
class BrowserScreenReader final : public engine::ScreenReader {
 public:
  BrowserScreenReader();
  void Show(const engine::MirrorView& view) override;
  void Announce(const std::string& text) override;
};

}  // namespace platform
