#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace pinlock {

// Raised for text that is not a list of pin ids; the message says what is wrong, for the person who typed it.
class PinListError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Reads a comma-separated list of pin ids ("1,1,2,3"; blanks around the ids are allowed).
// Pin ids are whole numbers from 1 up. Throws PinListError for an empty list, an empty entry,
// anything that is not a number, or a number out of range.
[[nodiscard]] std::vector<std::int32_t> ParsePinList(std::string_view text);

}  // namespace pinlock
