#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace pinlock {

// A value inside a stored dictionary or list: text, 64-bit integer, double, boolean, null (no value),
// dictionary or list. Dictionaries keep their members in insertion order, as their JSON text does.
using DocValue = nlohmann::ordered_json;
using Dictionary = DocValue::object_t;
using List = DocValue::array_t;

// Compact JSON (no white space between tokens), members in order. Throws FormatError for texts
// that are not UTF-8.
[[nodiscard]] std::string WriteJson(const DocValue& value);
// The JSON value of the text, or nothing when it is not JSON or nests deeper than kMaxJsonDepth. Integers come back as
// signed 64-bit numbers, numbers with a point or an exponent as doubles.
[[nodiscard]] std::optional<DocValue> ParseJson(std::string_view text);

}  // namespace pinlock
