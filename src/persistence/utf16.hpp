#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pinlock {

// Texts are UTF-8 in the game; the cipher and the hashes work on UTF-16 code units, as the save format has it.

// Throws FormatError for bytes that are not UTF-8.
[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view text);

// Calls `unit(c)` for every UTF-16 code unit of the UTF-8 text, without building the UTF-16 text.
// Throws FormatError for bytes that are not UTF-8.
template <class F>
void ForEachUtf16Unit(std::string_view text, F&& unit);

namespace detail {
[[noreturn]] void ThrowBadUtf8(std::size_t offset);
// Decodes one code point at `i` and advances `i`; throws on a bad sequence.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);
}  // namespace detail

template <class F>
void ForEachUtf16Unit(std::string_view text, F&& unit) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      unit(static_cast<char16_t>(byte));
      ++i;
      continue;
    }
    const char32_t cp = detail::DecodeUtf8(text, i);
    if (cp < 0x10000) {
      unit(static_cast<char16_t>(cp));
    } else {
      const char32_t v = cp - 0x10000;
      unit(static_cast<char16_t>(0xD800 + (v >> 10)));
      unit(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
  }
}

}  // namespace pinlock
