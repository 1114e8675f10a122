#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from any thread; run at the start of the next frame, in posting order.
class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  // Runs what was posted before this call; work posted meanwhile waits for the next frame.
  void Drain();
  [[nodiscard]] std::size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> running_;
};

}  // namespace engine
