/*
 * Encoding hands the whole input to OpenSSL, while decoding is done here with a lookup table built
 * at compile time. The decoder strips line breaks and tabs, checks length and fill, then gathers
 * four 6-bit digits into three bytes at a time. The overload that returns a vector forwards to the
 * one that fills a caller's buffer.
 */
#include "persistence/base64.hpp"

#include <openssl/evp.h>

#include <array>

#include "persistence/errors.hpp"

namespace pinlock {

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  // Each started group of three bytes takes four characters: 4 bytes give 4 * (6 / 3) = 8.
  // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator and is
  // not in the returned length.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

namespace {

// Digits run from 0 to 63, so 0xFF cannot clash with one.
constexpr std::uint8_t kNotInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> DecodeTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNotInAlphabet);
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
  return table;
}
constexpr std::array<std::uint8_t, 256> kDecode = DecodeTable();

}  // namespace

void Base64Decode(std::string_view text, std::vector<std::uint8_t>& bytes) {
  std::string clean;
  std::string_view input = text;
  // The copy is made only when there is something to strip; otherwise the caller's text is read in
  // place.
  if (text.find_first_of("\t\r\n") != std::string_view::npos) {
    clean.reserve(text.size());
    for (const char c : text) {
      if (c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    }
    input = clean;
  }
  if (input.size() % 4 != 0) throw FormatError("not Base64: the length is not a multiple of four");
  std::size_t fill = 0;
  while (fill < input.size() && input[input.size() - 1 - fill] == '=') ++fill;
  if (fill > 2) throw FormatError("not Base64: too much \"=\" fill");
  const std::size_t digits = input.size() - fill;
  // Whole bytes only: "QQ==" has 2 digits, 12 bits, so 1 byte. The buffer is resized before the
  // digits are checked, so a bad character leaves it partly filled.
  bytes.resize(digits * 6 / 8);
  std::uint32_t bits = 0;
  std::size_t out = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const std::uint8_t value = kDecode[static_cast<unsigned char>(input[i])];
    // An "=" before the end fill is caught here too. The position counts characters after
    // stripping.
    if (value == kNotInAlphabet) throw FormatError("not Base64: bad character at " + std::to_string(i));
    bits = (bits << 6) | value;
    if (i % 4 == 3) {
      bytes[out++] = static_cast<std::uint8_t>(bits >> 16);
      bytes[out++] = static_cast<std::uint8_t>(bits >> 8);
      bytes[out++] = static_cast<std::uint8_t>(bits);
      bits = 0;
    }
  }
  // The last group's spare low bits are dropped.
  if (fill == 2) {
    // Two digits hold 12 bits, of which the top 8 count: "QQ==" gives 16 * 64 + 16 = 1040, and
    // 1040 >> 4 is 65.
    bytes[out++] = static_cast<std::uint8_t>(bits >> 4);
  } else if (fill == 1) {
    // Three digits hold 18 bits: two bytes and 2 spare bits.
    bytes[out++] = static_cast<std::uint8_t>(bits >> 10);
    bytes[out++] = static_cast<std::uint8_t>(bits >> 2);
  }
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  Base64Decode(text, bytes);
  return bytes;
}

}  // namespace pinlock
