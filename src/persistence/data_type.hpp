#pragma once

#include <cstdint>
#include <string_view>

namespace pinlock {

// The type of a stored value. The numbers are written into the save's `type` column: never renumber.
enum class DataType : std::uint16_t {
  String = 0,
  Integer = 1,
  Float = 2,
  Boolean = 3,
  Dictionary = 4,  // also every typed object
  List = 5,
  Long = 6,  // also date-times, as Unix seconds
};

[[nodiscard]] std::string_view DataTypeName(DataType type) noexcept;

}  // namespace pinlock
