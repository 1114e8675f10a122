#pragma once

#include <string>
#include <string_view>

namespace pinlock {

// Whole numbers with their digits grouped the way a language's players read them: "{0:N0}".
//   eng 1,234 and 12,345;  fra 1 234 (narrow no-break space);  deu 1.234;  spa 1234 but 12.345
//   (Spanish groups only numbers of five digits or more). Other languages group like English.
struct NumberGrouping {
  std::string_view separator = ",";
  // Digits the highest group needs before any separator is written (1: from 1,000; 2: from 10,000).
  int minimumGroupingDigits = 1;

  [[nodiscard]] static NumberGrouping For(std::string_view language) noexcept;
};

// Rounded to the nearest whole number, halves away from zero; beyond the 64-bit range the value is
// clamped to it. NaN is "0".
[[nodiscard]] std::string FormatN0(double value, std::string_view language);
// In the localization's current language.
[[nodiscard]] std::string FormatN0(double value);

}  // namespace pinlock
