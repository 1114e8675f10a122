/*
 * Converts text between UTF-8 and UTF-16, strictly one way and leniently the other: malformed
 * UTF-8 throws with the offset of the bad byte, while an unpaired surrogate is replaced.
 * Utf8ToUtf16 runs through ForEachUtf16Unit, which handles ASCII itself and leaves longer
 * sequences to DecodeUtf8.
 */
#include "persistence/utf16.hpp"

#include "persistence/errors.hpp"

namespace pinlock {
namespace detail {

void ThrowBadUtf8(std::size_t offset) {
  throw FormatError("text is not UTF-8 (bad byte at offset " + std::to_string(offset) + ")");
}

char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  const auto lead = static_cast<unsigned char>(text[i]);
  int extra = 0;
  char32_t cp = 0;
  // The smallest code point that needs this many bytes. C0 80 decodes to 0, below 0x80, and is
  // refused as overlong.
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
    minimum = 0x10000;
  } else {
    ThrowBadUtf8(start);
  }
  // The lead byte is counted in what is left, hence <=: a lead with extra = 2 needs at least 3
  // bytes.
  if (text.size() - start <= static_cast<std::size_t>(extra)) ThrowBadUtf8(start);
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[start + k]);
    if ((next & 0xC0) != 0x80) ThrowBadUtf8(start + k);
    // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ThrowBadUtf8(start);
  // Moved only on success, past the whole sequence, which is what carries the loop in
  // ForEachUtf16Unit forward.
  i = start + extra + 1;
  return cp;
}

}  // namespace detail

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for the whole result, as no UTF-8 sequence yields more UTF-16 units than it has bytes.
  out.reserve(text.size());
  ForEachUtf16Unit(text, [&](char16_t c) { out.push_back(c); });
  return out;
}

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

}  // namespace pinlock
