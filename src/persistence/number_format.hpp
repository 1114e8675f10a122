#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pinlock {

// Numbers as the save and the remote configuration write them: integers in decimal, floats in the
// general form with at most 7 significant digits and the device's decimal separator.
class NumberFormat {
 public:
  // The device's decimal separator ('.' or ','), read from the user's locale on first use.
  [[nodiscard]] static char DecimalSeparator();
  // For a device whose language is chosen in the game, and for tests.
  static void SetDecimalSeparator(char separator);

  [[nodiscard]] static std::string FormatInt(std::int64_t value);
  // "1.5" / "1,5", "1E+07", "-0", "Infinity", "-Infinity", "NaN".
  [[nodiscard]] static std::string FormatFloat(float value);

  // White space around the number and a leading sign are allowed. Throw FormatError when the
  // text is not such a number or does not fit the type.
  [[nodiscard]] static std::int32_t ParseInt32(std::string_view text);
  [[nodiscard]] static std::int64_t ParseInt64(std::string_view text);
  // Takes the device's separator, and also '.', so a save written under another language still reads.
  [[nodiscard]] static float ParseFloat(std::string_view text);

  [[nodiscard]] static std::optional<std::int32_t> TryParseInt32(std::string_view text) noexcept;
  [[nodiscard]] static std::optional<std::int64_t> TryParseInt64(std::string_view text) noexcept;
  [[nodiscard]] static std::optional<float> TryParseFloat(std::string_view text) noexcept;
};

}  // namespace pinlock
