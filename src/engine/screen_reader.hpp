#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A button as a screen reader offers it: its accessible name and the canvas point a touch presses it
// at, so that activating it goes the way a finger goes.
struct MirrorButton {
  std::string name;
  glm::vec2 point{0.0f};
  std::optional<bool> on;  // a switch's state; nothing for a plain button
  friend bool operator==(const MirrorButton&, const MirrorButton&) = default;
};

// What the game shows, as words rather than pixels.
struct MirrorView {
  std::string status;                 // what the HUD says: the level, the lines left, the coins
  std::string dialog;                 // the open panel's name; empty on the board
  std::vector<MirrorButton> buttons;  // what a touch can press now: the panel's, or the HUD's
  std::vector<MirrorButton> pins;     // the offered pins, while the board takes touches
  std::vector<std::string> lines;     // the board's lines that hold pins, read out
  std::string pinsName;               // what the offered pins are called as a group
  std::string boardName;              // and the board
  friend bool operator==(const MirrorView&, const MirrorView&) = default;
};

// Whatever keeps the game readable to assistive technology beside the canvas: the browser page's
// mirror. None is installed on the desktop, and the game then describes nothing.
class ScreenReader {
 public:
  virtual ~ScreenReader() = default;
  // The view changed; the last one given stays until the next.
  virtual void Show(const MirrorView& view) = 0;
  // Said once, politely, after whatever is being read.
  virtual void Announce(const std::string& text) = 0;

  // The installed reader, or nullptr.
  [[nodiscard]] static ScreenReader* Current();
  // Installs `reader` until the returned handle dies; the one before comes back then.
  class Installation {
   public:
    explicit Installation(std::shared_ptr<ScreenReader> reader);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

   private:
    std::shared_ptr<ScreenReader> previous_;
  };
};

}  // namespace engine
