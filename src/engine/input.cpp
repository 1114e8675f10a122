#include "engine/input.hpp"

namespace engine {

void Input::PushTouchStart(TouchStart touch) {
  std::lock_guard lock(mutex_);
  pending_.push_back(touch);
}

void Input::Deliver() {
  {
    std::lock_guard lock(mutex_);
    delivering_.swap(pending_);
  }
  for (const TouchStart& touch : delivering_) touchStarted_.OnNext(touch);
  delivering_.clear();
}

}  // namespace engine
