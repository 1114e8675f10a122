/*
 * Turns integers and floats into text and back. Floats are written with a process-wide decimal
 * separator, taken from the user's locale on first need unless one was set before, while parsing
 * takes a point or a comma whichever is in force. Each throwing parse method and its Try twin
 * share one helper, whose missing result becomes a FormatError in the former.
 */
#include "persistence/number_format.hpp"

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>

#include "persistence/errors.hpp"

namespace pinlock {
namespace {

// Marks a separator not yet looked up. Both places that store one write only a comma or a point,
// so this value does not come back.
constexpr char kUnknown = 0;
std::atomic<char> g_separator{kUnknown};

char SeparatorOfUserLocale() {
  try {
    const char point = std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    // A locale with some other mark gets a point, since parsing reads only these two.
    return point == ',' ? ',' : '.';
  } catch (const std::exception&) {
    return '.';  // the environment names a locale this system does not have
  }
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // One sign at most: "+-5" stops here at its second.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const auto max = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
  if (negative) {
    // The negative side reaches one further: for 32 bits max is 2147483647, yet a magnitude of
    // 2147483648 passes.
    if (magnitude > max + 1) return std::nullopt;
    // Taking one off before negating keeps the 64-bit minimum from overflowing on the way. For
    // "-0" the subtraction wraps to all ones, which casts to -1, and 1 - 1 gives 0 again.
    return static_cast<Int>(-static_cast<std::int64_t>(magnitude - 1) - 1);
  }
  if (magnitude > max) return std::nullopt;
  return static_cast<Int>(magnitude);
}

std::optional<float> ParseFloatText(std::string_view text) {
  text = Trim(text);
  if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<float>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The limit keeps the text within the 257-byte buffer below.
  if (text.empty() || text.size() > 256) return std::nullopt;
  // Only digits, one separator and an exponent: from_chars alone would also take "inf" and "nan".
  char buffer[257] = {};
  std::size_t n = 0;
  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit && c != '.' && c != ',' && c != 'e' && c != 'E' && c != '+' && c != '-') return std::nullopt;
    // "1,5" reads as 1.5. There are no group separators: "1,234.5" becomes "1.234.5", where
    // from_chars stops at the second point and the final end check refuses it.
    buffer[n++] = c == ',' ? '.' : c;
  }
  // ".5" is accepted, a lone "." or ".e5" is not.
  if (buffer[0] == '.' && (n == 1 || buffer[1] < '0' || buffer[1] > '9')) return std::nullopt;
  if (buffer[0] != '.' && (buffer[0] < '0' || buffer[0] > '9')) return std::nullopt;
  float value = 0;
  std::from_chars_result result = std::from_chars(buffer, buffer + n, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small for a float rounds to zero or a denormal; too large is no float at all.
    double wide = 0;
    result = std::from_chars(buffer, buffer + n, wide, std::chars_format::general);
    // 1e-50 fits a double and narrows to zero; 1e39 fits a double but exceeds the largest float
    // and is refused; 1e400 is too large even for the double.
    if (result.ec != std::errc() || std::fabs(wide) > std::numeric_limits<float>::max()) return std::nullopt;
    value = static_cast<float>(wide);
  } else if (result.ec != std::errc()) {
    return std::nullopt;
  }
  if (result.ptr != buffer + n) return std::nullopt;
  return negative ? -value : value;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

}  // namespace

char NumberFormat::DecimalSeparator() {
  char separator = g_separator.load();
  if (separator == kUnknown) {
    separator = SeparatorOfUserLocale();
    g_separator.store(separator);
  }
  return separator;
}

void NumberFormat::SetDecimalSeparator(char separator) { g_separator.store(separator == ',' ? ',' : '.'); }

std::string NumberFormat::FormatInt(std::int64_t value) {
  // The longest value, the 64-bit minimum, takes 20 characters with its sign, so to_chars cannot
  // run out of room.
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string NumberFormat::FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  // Seven significant digits: 0.1f gives 0.1, but 16777216 gives 1.677722E+07 once the exponent
  // letter is raised, so a float may not read back unchanged.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7).ptr;
  std::string text(buffer, end);
  const char separator = DecimalSeparator();
  for (char& c : text) {
    if (c == 'e') c = 'E';
    if (c == '.') c = separator;
  }
  return text;
}

std::int32_t NumberFormat::ParseInt32(std::string_view text) {
  if (auto value = ParseInteger<std::int32_t>(text)) return *value;
  throw FormatError(Quoted(text) + " is not a 32-bit integer");
}

std::int64_t NumberFormat::ParseInt64(std::string_view text) {
  if (auto value = ParseInteger<std::int64_t>(text)) return *value;
  throw FormatError(Quoted(text) + " is not a 64-bit integer");
}

float NumberFormat::ParseFloat(std::string_view text) {
  if (auto value = ParseFloatText(text)) return *value;
  throw FormatError(Quoted(text) + " is not a float");
}

std::optional<std::int32_t> NumberFormat::TryParseInt32(std::string_view text) noexcept {
  return ParseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> NumberFormat::TryParseInt64(std::string_view text) noexcept {
  return ParseInteger<std::int64_t>(text);
}

std::optional<float> NumberFormat::TryParseFloat(std::string_view text) noexcept { return ParseFloatText(text); }

}  // namespace pinlock
