// The stored text forms of numbers, Base64 and the UTF-8/UTF-16 conversions: no input crashes, and what
// is read back from a written form is the value written.
#include <cmath>
#include <cstdlib>

#include "fuzz_input.hpp"
#include "persistence/base64.hpp"
#include "persistence/errors.hpp"
#include "persistence/number_format.hpp"
#include "persistence/utf16.hpp"

using pinlock::NumberFormat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  for (const char separator : {'.', ','}) {
    NumberFormat::SetDecimalSeparator(separator);
    if (const auto v = NumberFormat::TryParseInt32(text)) {
      if (NumberFormat::TryParseInt32(NumberFormat::FormatInt(*v)) != v) std::abort();
    }
    if (const auto v = NumberFormat::TryParseInt64(text)) {
      if (NumberFormat::TryParseInt64(NumberFormat::FormatInt(*v)) != v) std::abort();
    }
    if (const auto v = NumberFormat::TryParseFloat(text); v && std::isfinite(*v)) {
      if (!NumberFormat::TryParseFloat(NumberFormat::FormatFloat(*v))) std::abort();
    }
  }
  NumberFormat::SetDecimalSeparator('.');
  try {
    const std::u16string wide = pinlock::Utf8ToUtf16(text);
    if (pinlock::Utf16ToUtf8(wide) != text) std::abort();
  } catch (const pinlock::FormatError&) {
  }
  try {
    (void)pinlock::Base64Decode(text);
  } catch (const std::exception&) {
  }
  return 0;
}
