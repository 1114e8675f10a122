/*
 * Collects work under a lock and runs it in batches without it, so running work can itself call
 * Post and have that wait for the next Drain.
 */
#include "engine/main_thread.hpp"

#include "engine/fault.hpp"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  {
    std::lock_guard lock(mutex_);
    running_.swap(queue_);
  }
  for (auto& work : running_) Guarded("main-thread hand-off", work);
  running_.clear();
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace engine
