#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using TimerId = std::uint64_t;

// One-shot timers and intervals on the main thread, on the scaled frame clock.
// A timer fires in the first frame whose time reaches its due time.
class Timers {
 public:
  // `owner`: when it expires (a component's LifeToken), the timer is dropped unfired.
  TimerId After(double now, double delay, std::function<void()> action, std::weak_ptr<const void> owner = {});
  TimerId Every(double now, double interval, std::function<void()> action, std::weak_ptr<const void> owner = {});
  void Cancel(TimerId id) noexcept;
  [[nodiscard]] bool Pending(TimerId id) const noexcept;
  [[nodiscard]] std::size_t Count() const noexcept { return timers_.size(); }

  // Fires what is due at `now`, in due order; a timer added while firing waits for the next frame.
  void Tick(double now);

 private:
  struct Timer {
    TimerId id;
    double due;
    double interval;  // 0 for one-shot
    std::function<void()> action;
    std::weak_ptr<const void> owner;
    bool owned;
    bool cancelled = false;
  };
  TimerId Add(double due, double interval, std::function<void()> action, std::weak_ptr<const void> owner);

  std::vector<Timer> timers_;
  TimerId nextId_ = 1;
  bool ticking_ = false;
  std::vector<Timer> added_;
};

}  // namespace engine
