#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pinlock {

// Standard Base64: "+" and "/", "=" fill at the end, no line breaks.
[[nodiscard]] std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Line breaks and tabs are skipped; anything else outside the alphabet, a misplaced "=" or a length
// that is not a multiple of four throws FormatError.
[[nodiscard]] std::vector<std::uint8_t> Base64Decode(std::string_view text);
// The same into `bytes`, reusing its storage.
void Base64Decode(std::string_view text, std::vector<std::uint8_t>& bytes);

}  // namespace pinlock
