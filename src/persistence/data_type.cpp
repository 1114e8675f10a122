/*
 * Maps each stored type to a fixed name.
 */
#include "persistence/data_type.hpp"

namespace pinlock {

std::string_view DataTypeName(DataType type) noexcept {
  switch (type) {
    case DataType::String:
      return "String";
    case DataType::Integer:
      return "Integer";
    case DataType::Float:
      return "Float";
    case DataType::Boolean:
      return "Boolean";
    case DataType::Dictionary:
      return "Dictionary";
    case DataType::List:
      return "List";
    case DataType::Long:
      return "Long";
  }
  // Reached for a number outside the enumeration, such as 7 cast to DataType; no exception is
  // thrown.
  return "Unknown";
}

}  // namespace pinlock
