#pragma once

#include <memory>
#include <type_traits>

#include "engine/component.hpp"
#include "engine/game_object.hpp"

namespace pinlock {

// A life token for a scene object, which has none of its own: a marker component on it expires with it.
[[nodiscard]] std::weak_ptr<const void> ObjectLifeToken(engine::GameObject& object);

// A pointer to an object or component that this widget does not own; it reads as null once the
// target has been destroyed, so late timers and tween steps can tell.
template <class T>
class Watched {
 public:
  Watched() = default;
  explicit Watched(T* target) : target_(target) {
    if (target == nullptr) return;
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      life_ = target->LifeToken();
    } else {
      static_assert(std::is_same_v<T, engine::GameObject>, "watch components or game objects");
      life_ = ObjectLifeToken(*target);
    }
  }

  [[nodiscard]] T* get() const noexcept {
    if (target_ == nullptr || life_.expired()) return nullptr;
    if (target_->IsDestroyed()) return nullptr;
    return target_;
  }
  // The target this watch was made for, destroyed or not; for comparisons only.
  [[nodiscard]] const T* target() const noexcept { return target_; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace pinlock
