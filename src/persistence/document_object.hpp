#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "persistence/doc_value.hpp"
#include "persistence/errors.hpp"

namespace pinlock {

// One field of a stored record: its name in the JSON text and the member it is read into.
template <class Owner, class Member>
struct DocumentField {
  std::string_view name;
  Member Owner::*member;
};
template <class Owner, class Member>
DocumentField(const char*, Member Owner::*) -> DocumentField<Owner, Member>;

// A record is stored as the JSON object of its fields, in the order `DocumentFields()` lists them,
// which is the order of their declaration:
//
//   struct Progress {
//     std::int32_t step = 0;
//     std::int32_t index = 0;
//     static constexpr auto DocumentFields() {
//       return std::tuple{DocumentField{"step", &Progress::step}, DocumentField{"index", &Progress::index}};
//     }
//   };
//
// Fields may be integers, enumerations (as their numbers), booleans, floats, texts, vectors of these
// and other records. Reading fills a value-initialised record; fields missing from the text keep that value.
template <class T>
concept DocumentRecord = requires {
  T::DocumentFields();
};

// What `Set<T>` / `GetObject<T>` store under `Dictionary`: a record, or a bare enumeration value
// (stored as the JSON text of its number, "9").
template <class T>
concept DocumentObject = DocumentRecord<T> || std::is_enum_v<T>;

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

[[noreturn]] inline void BadField(std::string_view where, std::string_view expected, const DocValue& value) {
  throw FormatError("stored record: " + std::string(where) + " should be " + std::string(expected) + ", not " +
                    value.dump());
}

template <class T>
DocValue ToDocValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return DocValue(value);
  } else if constexpr (std::is_enum_v<T>) {
    return DocValue(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      return DocValue(static_cast<std::int64_t>(value));
    } else {
      return DocValue(static_cast<std::uint64_t>(value));
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    return DocValue(static_cast<double>(value));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return DocValue(std::string(std::string_view(value)));
  } else if constexpr (IsVector<T>::value) {
    DocValue array = DocValue::array();
    for (const auto& element : value) array.push_back(ToDocValue(element));
    return array;
  } else if constexpr (DocumentRecord<T>) {
    DocValue object = DocValue::object();
    std::apply(
        [&](const auto&... field) { ((object[std::string(field.name)] = ToDocValue(value.*field.member)), ...); },
        T::DocumentFields());
    return object;
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be stored in a record");
  }
}

template <class Int>
Int IntegerFrom(const DocValue& value, std::string_view where) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto raw = value.get<std::uint64_t>();
      if (raw <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(raw);
    } else {
      const auto raw = value.get<std::int64_t>();
      if (std::in_range<Int>(raw)) return static_cast<Int>(raw);
    }
  } else if (value.is_number_float()) {
    const double raw = value.get<double>();
    if (std::trunc(raw) == raw && raw >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        raw <= static_cast<double>(std::numeric_limits<Int>::max()))
      return static_cast<Int>(raw);
  }
  BadField(where, "an integer in range", value);
}

template <class T>
void FromDocValue(const DocValue& value, T& out, std::string_view where) {
  // The game never writes null: one where a value belongs was put there by something else.
  if (value.is_null()) BadField(where, "a value (not null)", value);
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) BadField(where, "true or false", value);
    out = value.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    out = static_cast<T>(IntegerFrom<std::underlying_type_t<T>>(value, where));
  } else if constexpr (std::is_integral_v<T>) {
    out = IntegerFrom<T>(value, where);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) BadField(where, "a number", value);
    out = static_cast<T>(value.get<double>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) BadField(where, "a text", value);
    out = value.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) BadField(where, "an array", value);
    out.clear();
    out.reserve(value.size());
    for (const auto& element : value) {
      typename T::value_type item{};
      FromDocValue(element, item, where);
      out.push_back(std::move(item));
    }
  } else if constexpr (DocumentRecord<T>) {
    if (!value.is_object()) BadField(where, "an object", value);
    std::apply(
        [&](const auto&... field) {
          (
              [&] {
                const auto found = value.find(field.name);
                if (found != value.end()) FromDocValue(*found, out.*field.member, field.name);
              }(),
              ...);
        },
        T::DocumentFields());
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be read from a record");
  }
}

}  // namespace detail

template <DocumentObject T>
[[nodiscard]] std::string WriteObject(const T& value) {
  return WriteJson(detail::ToDocValue(value));
}

// Throws FormatError when the text is not JSON or does not fit the record.
template <DocumentObject T>
[[nodiscard]] T ReadObject(std::string_view text) {
  const auto parsed = ParseJson(text);
  if (!parsed) throw FormatError("stored record is not JSON: " + std::string(text.substr(0, 80)));
  T value{};
  detail::FromDocValue(*parsed, value, "record");
  return value;
}

}  // namespace pinlock
