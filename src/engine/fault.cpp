#include "engine/fault.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/log.hpp"

namespace engine {

void ReportFault(std::string_view where, std::exception_ptr error) noexcept {
  try {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Log::Error(fmt::format("exception in {}: {}", where, e.what()));
    } catch (...) {
      Log::Error(fmt::format("exception in {}: unknown exception", where));
    }
  } catch (...) {
    // Formatting or logging failed; nothing sensible is left to do.
  }
}

}  // namespace engine
