#pragma once

#include <glm/glm.hpp>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/rx/subject.hpp"

namespace engine {

// A touch or mouse press, in window pixels from the top-left corner.
struct TouchStart {
  glm::vec2 position{0.0f};
  int finger = 0;
};

// The keys of a desktop keyboard the game reacts to; phones have none.
// Escape is also the phone's back gesture. BackTab is Tab with Shift held.
enum class Key {
  Backquote,
  Escape,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Backspace,
  Tab,
  BackTab,
  Up,
  Down,
  Left,
  Right,
  Enter,
  Space,
};

// 0 to 9 for a digit key, nothing for any other.
[[nodiscard]] std::optional<int> DigitOf(Key key);
// The key a play script names: "0" to "9", "backspace", "tab", "shift-tab", "up", "down", "left",
// "right", "enter", "space", "escape", "backquote".
[[nodiscard]] std::optional<Key> KeyNamed(std::string_view name);

// Touch-start and key-press events: backends push them, the world delivers them at the start of the
// next frame.
class Input {
 public:
  void PushTouchStart(TouchStart touch);
  void PushKeyDown(Key key);
  void Deliver();
  [[nodiscard]] Observable<TouchStart> TouchStarted() const { return touchStarted_.AsObservable(); }
  [[nodiscard]] Observable<Key> KeyPressed() const { return keyPressed_.AsObservable(); }

 private:
  std::mutex mutex_;
  std::vector<TouchStart> pending_;
  std::vector<TouchStart> delivering_;
  Subject<TouchStart> touchStarted_;
  std::vector<Key> pendingKeys_;
  std::vector<Key> deliveringKeys_;
  Subject<Key> keyPressed_;
};

}  // namespace engine
