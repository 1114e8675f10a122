#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Logs an exception that escaped a callback; `where` names the kind of callback. The same line again is
// not written again but counted (a fault raised every frame is one line, then its count).
void ReportFault(std::string_view where, std::exception_ptr error) noexcept;
// What the exception says, or "unknown exception" when it is not a std::exception.
[[nodiscard]] std::string FaultMessage(std::exception_ptr error) noexcept;
// Writes the count of the last fault's repeats now (the world does when it ends).
void FlushRepeatedFaults() noexcept;

// Runs a callback so that an exception escaping it is logged as an error and the frame goes on.
template <class F>
void Guarded(std::string_view where, F&& callback) noexcept {
  try {
    std::forward<F>(callback)();
  } catch (...) {
    ReportFault(where, std::current_exception());
  }
}

}  // namespace engine
