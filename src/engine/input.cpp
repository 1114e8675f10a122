/*
 * Buffers input under a lock and delivers it in batches, touches before keys.
 */
#include "engine/input.hpp"

namespace engine {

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
    // Held only for the swap, so a handler can push new events, which wait for the next Deliver.
    std::lock_guard lock(mutex_);
    delivering_.swap(pending_);
    deliveringKeys_.swap(pendingKeys_);
  }
  for (const TouchStart& touch : delivering_) touchStarted_.OnNext(touch);
  delivering_.clear();
  for (const Key key : deliveringKeys_) keyPressed_.OnNext(key);
  deliveringKeys_.clear();
}

}  // namespace engine
