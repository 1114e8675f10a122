#include "persistence/base64.hpp"

#include <openssl/evp.h>

#include "persistence/errors.hpp"

namespace pinlock {

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

namespace {

bool InAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
  std::string clean;
  std::string_view input = text;
  if (text.find_first_of("\t\r\n") != std::string_view::npos) {
    clean.reserve(text.size());
    for (const char c : text) {
      if (c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    }
    input = clean;
  }
  if (input.size() % 4 != 0) throw FormatError("not Base64: the length is not a multiple of four");
  std::size_t fill = 0;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const char c = input[i];
    if (c == '=') {
      ++fill;
      continue;
    }
    if (fill > 0 || !InAlphabet(c)) throw FormatError("not Base64: bad character at " + std::to_string(i));
  }
  if (fill > 2) throw FormatError("not Base64: too much \"=\" fill");
  std::vector<std::uint8_t> bytes(input.size() / 4 * 3);
  const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(input.data()),
                                      static_cast<int>(input.size()));
  if (decoded < 0) throw FormatError("not Base64");
  bytes.resize(static_cast<std::size_t>(decoded) - fill);
  return bytes;
}

}  // namespace pinlock
