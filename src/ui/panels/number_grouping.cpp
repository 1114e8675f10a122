/*
 * Formats a number as whole digits grouped for a language. FormatN0 rounds and clamps the value,
 * writes the plain digits and then inserts the separator that NumberGrouping::For gives.
 */
#include "ui/panels/number_grouping.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "services/localization.hpp"

namespace pinlock {

NumberGrouping NumberGrouping::For(std::string_view language) noexcept {
  if (language == "fra") return {"\u202F", 1};
  if (language == "deu") return {".", 1};
  if (language == "spa") return {".", 2};
  return {",", 1};
}

std::string FormatN0(double value, std::string_view language) {
  if (std::isnan(value)) return "0";
  const double rounded = std::round(value);
  // 2^63 is exactly representable; anything at or past it would overflow the conversion.
  constexpr double kLimit = 9223372036854775808.0;
  std::uint64_t magnitude = 0;
  if (std::abs(rounded) >= kLimit) {
    // The lowest 64-bit value, -2^63, has a magnitude one above the largest positive value, hence
    // the + 1. Infinities end up here too.
    magnitude = rounded < 0 ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1
                            : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  } else {
    magnitude = static_cast<std::uint64_t>(std::abs(rounded));
  }
  const std::string digits = std::to_string(magnitude);
  const NumberGrouping grouping = NumberGrouping::For(language);

  std::string out;
  if (rounded < 0 && magnitude != 0) out += '-';
  // For spa the threshold is 3 + 2 = 5 digits, so 1234 stays whole and 12345 becomes 12.345.
  const bool grouped = digits.size() >= 3 + static_cast<std::size_t>(grouping.minimumGroupingDigits);
  if (!grouped) return out + digits;
  // The first group takes what groups of three leave over: 1234567 has 7 digits, so 1, then 234
  // and 567. With 6 digits it is a full group, not an empty one.
  const std::size_t head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, head);
  for (std::size_t i = head; i < digits.size(); i += 3) {
    out += grouping.separator;
    out.append(digits, i, 3);
  }
  return out;
}

std::string FormatN0(double value) { return FormatN0(value, Localization::Shared().CurrentLanguage()); }

}  // namespace pinlock
