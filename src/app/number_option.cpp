/*
 * Turns option text into checked numbers and puts the parser's failures into words. Both
 * validators require the whole text to parse and the value to lie in range; they return an empty
 * string to accept and a message to refuse. Those messages start with the same words, which
 * ParseFailureMessage looks for to join the option's name and the refusal into one sentence.
 */
#include "app/number_option.hpp"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

namespace pinlock::app {
namespace {

// Every number message starts with this, so the failure message can put the option's name before it.
constexpr std::string_view kMustBe = "must be ";

std::string WholeNumberWords(std::int64_t min, std::int64_t max) {
  // The 32-bit maximum, which is also WholeNumber's default, counts as no upper limit, so (1,
  // default) gives "at least 1".
  if (max == std::numeric_limits<std::int32_t>::max()) {
    if (min == std::numeric_limits<std::int32_t>::min()) return "must be a whole number";
    return fmt::format("must be a whole number of at least {}", min);
  }
  return fmt::format("must be a whole number from {} to {}", min, max);
}

}  // namespace

CLI::Validator WholeNumber(std::int64_t min, std::int64_t max) {
  return CLI::Validator(
      [min, max](std::string& text) {
        std::int64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // Stopping short of the end refuses "12x", and empty or overflowing text comes back as an
        // error.
        if (error != std::errc() || stop != end || value < min || value > max) return WholeNumberWords(min, max);
        return std::string();
      },
      "");
}

CLI::Validator DecimalNumber(double min, double max) {
  return CLI::Validator(
      [min, max](std::string& text) {
        double value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // Negating the in-range test also refuses NaN, for which every comparison is false.
        if (error != std::errc() || stop != end || !(value >= min && value <= max))
          return fmt::format("must be a number from {} to {}", min, max);
        return std::string();
      },
      "");
}

std::string ParseFailureMessage(const CLI::App* app, const CLI::Error& error) {
  std::string message = error.what();
  // The parser reports a refused value as "NAME: MESSAGE".
  if (const auto colon = message.find(": ");
      colon != std::string::npos && std::string_view(message).substr(colon + 2).starts_with(kMustBe)) {
    // Swaps the two characters ": " for one space: "--frames: must be" becomes "--frames must be".
    message.replace(colon, 2, " ");
  }
  const CLI::Option* help = app != nullptr ? app->get_help_ptr() : nullptr;
  return message + "\nRun with " + (help != nullptr ? help->get_name() : std::string("--help")) +
         " for more information.\n";
}

}  // namespace pinlock::app
