#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// A timed sequence written as a coroutine and run by the world on the main thread:
//   Routine Blink() { for (;;) { co_await WaitSeconds{0.5}; Toggle(); } }
// Start it with World::StartRoutine; it ends with its body, when stopped, or when its owner dies.
class Routine {
 public:
  struct promise_type {
    double resumeAt = 0.0;         // scaled time to resume at
    std::int64_t resumeFrame = 0;  // and not before this frame
    std::function<bool()> until;   // or: resume once this holds
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() noexcept { return std::exchange(handle_, nullptr); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Resumes in the first frame whose time is at least `seconds` later.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the first frame in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle handle) noexcept;
  void await_resume() const noexcept {}
};

using RoutineId = std::uint64_t;

}  // namespace engine
