// Forced into every C++ file of the browser build: what the toolchain's C++ library (libc++ 13) lacks and
// the game uses. Each part steps aside once the library has it.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

namespace std {

namespace ranges {
// The default projection: it hands back the same reference it was given, so elements are compared
// in place without a copy.
struct pinlock_identity {
  template <class T>
  T&& operator()(T&& value) const noexcept {
    return std::forward<T>(value);
  }
};
// Returns an iterator into the range, or its end when nothing matches, so the range must outlive
// the result. Going through std::invoke lets the projection be a pointer to a member as well as a
// callable.
template <class R, class T, class Proj = pinlock_identity>
auto find(R&& range, const T& value, Proj projection = {}) {
  return std::find_if(std::begin(range), std::end(range),
                      [&](auto&& item) { return std::invoke(projection, item) == value; });
}
template <class R, class P, class Proj = pinlock_identity>
auto find_if(R&& range, P predicate, Proj projection = {}) {
  return std::find_if(std::begin(range), std::end(range),
                      [&](auto&& item) { return std::invoke(predicate, std::invoke(projection, item)); });
}
// True for an empty range, as is none_of, while any_of is false there.
template <class R, class P, class Proj = pinlock_identity>
bool all_of(R&& range, P predicate, Proj projection = {}) {
  return std::all_of(std::begin(range), std::end(range),
                     [&](auto&& item) { return std::invoke(predicate, std::invoke(projection, item)); });
}
template <class R, class P, class Proj = pinlock_identity>
bool none_of(R&& range, P predicate, Proj projection = {}) {
  return std::none_of(std::begin(range), std::end(range),
                      [&](auto&& item) { return std::invoke(predicate, std::invoke(projection, item)); });
}
template <class R, class P, class Proj = pinlock_identity>
bool any_of(R&& range, P predicate, Proj projection = {}) {
  return std::any_of(std::begin(range), std::end(range),
                     [&](auto&& item) { return std::invoke(predicate, std::invoke(projection, item)); });
}
}  // namespace ranges

namespace pinlock_compat {
// The C library parses in the "C" locale here (the browser build never changes it).
template <class F>
from_chars_result FromChars(const char* first, const char* last, F& value, chars_format format) {
  // The input need not end in a null character, which strtold requires, so it is parsed from a
  // terminated copy.
  const std::string text(first, last);
  // strtold would skip a leading space and accept a plus sign, but from_chars must refuse both.
  // The empty test comes first, and hex is turned down as unsupported.
  if (text.empty() || text[0] == ' ' || text[0] == '+' || (format & chars_format::hex) == chars_format::hex)
    return {first, errc::invalid_argument};
  char* end = nullptr;
  // strtold sets errno on a range error but never clears it, so an old ERANGE would otherwise be
  // taken for this call's.
  errno = 0;
  const long double parsed = std::strtold(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  // Carries the stopping point over from the copy to the caller's text: for "12ab" the offset is
  // 2, so the result points at the "a".
  const char* stop = first + (end - text.c_str());
  // Parsing in long double can succeed where F is too small: "1e39" is finite there but infinite
  // as a float, so it is out of range. A written "inf" is infinite in both and passes. Value is
  // left untouched on every error return.
  if (errno == ERANGE || std::isinf(static_cast<F>(parsed)) != std::isinf(parsed))
    return {stop, errc::result_out_of_range};
  value = static_cast<F>(parsed);
  return {stop, errc{}};
}

template <class F>
to_chars_result ToChars(char* first, char* last, F value, const char* format, int precision) {
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, format, precision, static_cast<double>(value));
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  std::copy(buffer, buffer + n, first);
  return {first + n, errc{}};
}

// The shortest text that reads back as the same value.
template <class F>
to_chars_result ToCharsShortest(char* first, char* last, F value) {
  char buffer[64];
  // Tries one significant digit first and adds one at a time; 17 are enough for any finite double.
  // For 100 the first try, "1e+02", already reads back equal. NaN equals nothing, so it runs
  // through all 17 and keeps the last text.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
    // Compares in F, not in double: 0.1f widened to double is not 0.1, but "0.1" narrowed back to
    // float matches, so the float gets the short text.
    if (static_cast<F>(std::strtod(buffer, nullptr)) == value) break;
  }
  const auto n = static_cast<std::ptrdiff_t>(std::char_traits<char>::length(buffer));
  // The length leaves out the terminator, which is not copied either: callers must take the end
  // from the returned pointer. When the text does not fit, nothing is written.
  if (n > last - first) return {last, errc::value_too_large};
  std::copy(buffer, buffer + n, first);
  return {first + n, errc{}};
}

// The star in these formats takes the precision as an int argument ahead of the value, the order
// in which ToChars passes them. Formats are tested for equality because general is fixed and
// scientific combined, and so falls through to the last line.
inline const char* PrintfFormat(chars_format format) {
  if (format == chars_format::fixed) return "%.*f";
  if (format == chars_format::scientific) return "%.*e";
  return "%.*g";
}
}  // namespace pinlock_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
  return pinlock_compat::FromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
  return pinlock_compat::FromChars(first, last, value, format);
}
// Without a format or precision the shortest text that reads back is chosen; the overloads below
// that take both use exactly the precision given, so 2.5 in fixed format with precision 2 becomes
// "2.50".
inline to_chars_result to_chars(char* first, char* last, double value) {
  return pinlock_compat::ToCharsShortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return pinlock_compat::ToCharsShortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  return pinlock_compat::ToChars(first, last, value, pinlock_compat::PrintfFormat(format), precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
  return pinlock_compat::ToChars(first, last, value, pinlock_compat::PrintfFormat(format), precision);
}

}  // namespace std
#endif
