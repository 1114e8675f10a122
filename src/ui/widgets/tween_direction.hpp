#pragma once

#include <cstdint>

namespace pinlock {

// A screen edge a UI element travels towards.
enum class TweenDirection : std::int32_t { up = 0, right = 1, down = 2, left = 3 };

}  // namespace pinlock
