/*
 * Routes shared text to one process-wide target, falling back to a clipboard in memory while the
 * installed pointer is null.
 */
#include "engine/text_share.hpp"

#include <utility>

namespace engine {
namespace {

class MemoryClipboard final : public TextShare {
 public:
  ShareResult Share(const std::string& text) override {
    held = text;
    return ShareResult::copied;
  }
  std::string held;
};

// The main thread installs and uses them.
MemoryClipboard& Memory() {
  static MemoryClipboard clipboard;
  return clipboard;
}

std::shared_ptr<TextShare>& Installed() {
  static std::shared_ptr<TextShare> share;
  return share;
}

}  // namespace

TextShare& TextShare::Current() {
  if (const auto& share = Installed()) return *share;
  return Memory();
}

// Reads the clipboard in memory even while another share is installed.
const std::string& TextShare::HeldText() { return Memory().held; }

// Swaps the new share in and keeps the old one, so nested installations must end in reverse order.
TextShare::Installation::Installation(std::shared_ptr<TextShare> share)
    : previous_(std::exchange(Installed(), std::move(share))) {}

TextShare::Installation::~Installation() { Installed() = std::move(previous_); }

}  // namespace engine
