#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pinlock {

// Small helpers the views and widgets share.
class UIUtil {
 public:
  // The element at `index`, or the last one past the end: designer tables may be shorter than the
  // progress that indexes them. Throws std::out_of_range for an empty table or a negative index.
  template <class T>
  [[nodiscard]] static const T& ArrayValByIndex(const std::vector<T>& array, std::ptrdiff_t index) {
    if (array.empty()) throw std::out_of_range("ArrayValByIndex: the table is empty");
    if (index < 0) throw std::out_of_range("ArrayValByIndex: negative index");
    return array[std::min(static_cast<std::size_t>(index), array.size() - 1)];
  }

  // Calls `onClick` at each click of the button on `object` until the object is destroyed. Returns
  // false when the object has no button.
  static bool GetClickObserver(engine::GameObject& object, std::function<void()> onClick);
  // Destroys every child object; they go at the end of the frame, so a container rebuilt in the same
  // frame holds the old children beside the new ones until then.
  static void DestoryChildren(engine::Transform& transform);
  static void DisableChildren(engine::Transform& transform);
};

}  // namespace pinlock
