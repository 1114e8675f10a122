#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <limits>
#include <string>

namespace pinlock::app {

// Checks an option's text as a whole number in [min, max] and words the refusal for people:
// "--frames must be a whole number of at least 1", never a floating-point range.
CLI::Validator WholeNumber(std::int64_t min, std::int64_t max = std::numeric_limits<std::int32_t>::max());

// Checks an option's text as a decimal number in [min, max]: "--max-drop must be a number from 0 to 1".
CLI::Validator DecimalNumber(double min, double max);

// The words a failed parse is reported with: a number check reads "--frames must be ...", the rest as
// the parser words them; then the hint to --help.
std::string ParseFailureMessage(const CLI::App* app, const CLI::Error& error);

}  // namespace pinlock::app
