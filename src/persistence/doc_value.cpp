/*
 * Converts stored values to compact JSON text and back, reporting bad input as FormatError when
 * writing and as an empty result when parsing.
 */
#include "persistence/doc_value.hpp"

#include <cstdint>
#include <limits>

#include "persistence/errors.hpp"
#include "persistence/json_depth.hpp"

namespace pinlock {
namespace {

// The parser keeps non-negative integers unsigned; the save's values are signed 64-bit numbers.
void MakeIntegersSigned(DocValue& value) {
  if (value.is_number_unsigned()) {
    const auto raw = value.get<std::uint64_t>();
    // 9223372036854775807 still fits and stays an integer; 9223372036854775808 becomes a double,
    // which may round large values.
    if (raw <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      value = static_cast<std::int64_t>(raw);
    } else {
      value = static_cast<double>(raw);
    }
  } else if (value.is_structured()) {
    for (auto& element : value) MakeIntegersSigned(element);
  }
}

}  // namespace

std::string WriteJson(const DocValue& value) {
  try {
    return value.dump();
  } catch (const nlohmann::json::type_error& error) {
    throw FormatError(std::string("cannot write JSON: ") + error.what());
  }
}

std::optional<DocValue> ParseJson(std::string_view text) {
  // Must run before the parse; the depth limit also bounds the recursion in MakeIntegersSigned.
  if (!JsonNestingWithin(text)) return std::nullopt;
  DocValue value = DocValue::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  MakeIntegersSigned(value);
  return value;
}

}  // namespace pinlock
