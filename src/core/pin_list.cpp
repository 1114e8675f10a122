/*
 * Parses comma-separated pin ids, throwing PinListError at the first wrong entry and naming its
 * position, counted from 1. ParsePinList cuts the text at the commas, Trim drops the blanks around
 * an entry and ParsePin checks and converts it.
 */
#include "core/pin_list.hpp"

#include <charconv>
#include <limits>
#include <string>

namespace pinlock {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::int32_t ParsePin(std::string_view entry, std::size_t position) {
  const std::string where = "pin " + std::to_string(position);
  if (entry.empty()) throw PinListError(where + " is missing (two commas in a row, or a comma at an end)");
  std::int64_t value = 0;
  const char* end = entry.data() + entry.size();
  const auto [ptr, ec] = std::from_chars(entry.data(), end, value);
  // from_chars accepts a leading minus, so this check is what refuses "-3" as not being a pin id.
  const bool digitsOnly = entry.find_first_not_of("0123456789") == std::string_view::npos;
  if (!digitsOnly || ec == std::errc::invalid_argument || ptr != end) {
    throw PinListError(where + " is \"" + std::string(entry) + "\", which is not a pin id (a whole number from 1 up)");
  }
  // Parsing into 64 bits lets 3000000000 be read and then refused by the limit; a number too long
  // even for that ends in result_out_of_range.
  if (ec == std::errc::result_out_of_range || value > std::numeric_limits<std::int32_t>::max()) {
    throw PinListError(where + " is \"" + std::string(entry) + "\", which is too large for a pin id");
  }
  if (value < 1) throw PinListError(where + " is 0; pin ids start at 1");
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::vector<std::int32_t> ParsePinList(std::string_view text) {
  // Without this test a blank text would be reported as a missing pin 1.
  if (Trim(text).empty()) throw PinListError("the list of pin ids is empty");
  std::vector<std::int32_t> pins;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    const auto entry =
        Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    pins.push_back(ParsePin(entry, pins.size() + 1));
    if (comma == std::string_view::npos) return pins;
    // After a comma at the end, start equals the text's length and substr gives an empty view, so
    // "1,2," fails with pin 3 missing.
    start = comma + 1;
  }
}

}  // namespace pinlock
