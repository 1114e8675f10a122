#pragma once

#include <functional>
#include <utility>

namespace engine {

class Component;

// Move-only handle to a live subscription; it ends the subscription when it dies.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Unsubscribe();
      release_ = std::exchange(other.release_, nullptr);
    }
    return *this;
  }
  ~Subscription() { Unsubscribe(); }

  void Unsubscribe() noexcept {
    if (auto release = std::exchange(release_, nullptr)) release();
  }
  [[nodiscard]] bool Active() const noexcept { return static_cast<bool>(release_); }

  // Hands the subscription to the component: it ends when the component is destroyed.
  void AddTo(Component& owner);
  // It ends when the component is next disabled (or destroyed).
  void AddToDisable(Component& owner);

 private:
  std::function<void()> release_;
};

}  // namespace engine
