#pragma once

#include <glm/glm.hpp>
#include <mutex>
#include <vector>

#include "engine/rx/subject.hpp"

namespace engine {

// A touch or mouse press, in window pixels from the top-left corner.
struct TouchStart {
  glm::vec2 position{0.0f};
  int finger = 0;
};

// The keys of a desktop keyboard the game reacts to; phones have none.
// Escape is also the phone's back gesture.
enum class Key { Backquote, Escape };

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
