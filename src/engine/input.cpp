/*
 * Maps keys to digits and names, and queues input between threads. Pushes only append under the
 * mutex; Deliver swaps the queues out and notifies subscribers on the calling thread.
 */
#include "engine/input.hpp"

#include <array>
#include <utility>

namespace engine {

std::optional<int> DigitOf(Key key) {
  // Relies on Digit0 to Digit9 being consecutive: Digit7 gives 7, Escape gives -1 and Backspace
  // 10, both rejected.
  const int digit = static_cast<int>(key) - static_cast<int>(Key::Digit0);
  if (digit < 0 || digit > 9) return std::nullopt;
  return digit;
}

std::optional<Key> KeyNamed(std::string_view name) {
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
  }
  static constexpr std::array<std::pair<std::string_view, Key>, 11> kNames{{
      {"backspace", Key::Backspace},
      {"tab", Key::Tab},
      {"shift-tab", Key::BackTab},
      {"up", Key::Up},
      {"down", Key::Down},
      {"left", Key::Left},
      {"right", Key::Right},
      {"enter", Key::Enter},
      {"space", Key::Space},
      {"escape", Key::Escape},
      {"backquote", Key::Backquote},
  }};
  for (const auto& [named, key] : kNames) {
    if (named == name) return key;
  }
  return std::nullopt;
}

void Input::PushTouchStart(TouchStart touch) {
  std::lock_guard lock(mutex_);
  pending_.push_back(touch);
}

void Input::PushKeyDown(Key key) {
  std::lock_guard lock(mutex_);
  pendingKeys_.push_back(key);
}

void Input::Deliver() {
  {
    // Held for the swap only, so a subscriber may push input without deadlock; that input waits
    // for the next Deliver. Touches go out before keys, whatever order they arrived in.
    std::lock_guard lock(mutex_);
    delivering_.swap(pending_);
    deliveringKeys_.swap(pendingKeys_);
  }
  for (const TouchStart& touch : delivering_) touchStarted_.OnNext(touch);
  // Must be empty by the next swap, when it becomes the pending queue, or old touches would be
  // delivered again.
  delivering_.clear();
  for (const Key key : deliveringKeys_) keyPressed_.OnNext(key);
  deliveringKeys_.clear();
}

}  // namespace engine
