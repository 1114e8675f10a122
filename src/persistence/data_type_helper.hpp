#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "persistence/data_type.hpp"
#include "persistence/doc_value.hpp"

namespace pinlock {

// The stored type of a plain value, for the accessors.
struct DataTypeHelper {
  // 32-bit integer, 64-bit integer, float, boolean, text, dictionary, list; any other value (an
  // enumeration, a record, a date-time) throws std::invalid_argument "Cannot find datatype".
  template <class T>
  [[nodiscard]] static DataType Get(const T&) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::int32_t>) {
      return DataType::Integer;
    } else if constexpr (std::is_same_v<V, std::int64_t>) {
      return DataType::Long;
    } else if constexpr (std::is_same_v<V, float>) {
      return DataType::Float;
    } else if constexpr (std::is_same_v<V, bool>) {
      return DataType::Boolean;
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
      return DataType::String;
    } else if constexpr (std::is_same_v<V, Dictionary>) {
      return DataType::Dictionary;
    } else if constexpr (std::is_same_v<V, List>) {
      return DataType::List;
    } else {
      throw std::invalid_argument("Cannot find datatype");
    }
  }
};

}  // namespace pinlock
