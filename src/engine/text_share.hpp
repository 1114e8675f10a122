#pragma once

#include <memory>
#include <string>

namespace engine {

enum class ShareResult {
  copied,       // on the clipboard: the game says so
  sheetOpened,  // the system's share sheet took it and tells the player itself
  failed,
};

// Hands a text to whatever the platform shares with: the clipboard on the desktop, the share sheet in
// a browser that has one. Until a platform installs its own, texts go to a clipboard in memory, so
// headless runs and tests share as the desktop does.
class TextShare {
 public:
  virtual ~TextShare() = default;
  virtual ShareResult Share(const std::string& text) = 0;

  // The installed share, or the clipboard in memory.
  [[nodiscard]] static TextShare& Current();
  // The last text that reached the clipboard in memory.
  [[nodiscard]] static const std::string& HeldText();
  // Installs `share` until the returned handle dies; the one before comes back then.
  class Installation {
   public:
    explicit Installation(std::shared_ptr<TextShare> share);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

   private:
    std::shared_ptr<TextShare> previous_;
  };
};

}  // namespace engine
