#include "engine/fault.hpp"

#include <fmt/format.h>

#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/log.hpp"

namespace engine {
namespace {

// A fault raised every frame would fill the log with one line 60 times a second: a line repeated is
// counted, and the count is written once the line changes or the world ends.
class RepeatedFaults {
 public:
  void Report(std::string line) {
    std::lock_guard lock(mutex_);
    if (line == last_) {
      ++repeats_;
      return;
    }
    FlushLocked();
    last_ = std::move(line);
    Log::Error(last_);
  }

  void Flush() {
    std::lock_guard lock(mutex_);
    FlushLocked();
  }

 private:
  void FlushLocked() {
    if (repeats_ > 0) Log::Error(fmt::format("the error above was repeated {} more times: {}", repeats_, last_));
    repeats_ = 0;
    last_.clear();
  }

  std::mutex mutex_;
  std::string last_;
  std::size_t repeats_ = 0;
};

// Never destroyed: faults may be reported while the program's statics are torn down.
RepeatedFaults& Faults() {
  static auto* faults = new RepeatedFaults;
  return *faults;
}

}  // namespace

std::string FaultMessage(std::exception_ptr error) noexcept {
  try {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "unknown exception";
    }
  } catch (...) {
    return {};  // no memory left for the message
  }
}

void ReportFault(std::string_view where, std::exception_ptr error) noexcept {
  try {
    Faults().Report(fmt::format("exception in {}: {}", where, FaultMessage(error)));
  } catch (...) {
    // Formatting or logging failed; nothing sensible is left to do.
  }
}

void FlushRepeatedFaults() noexcept {
  try {
    Faults().Flush();
  } catch (...) {
  }
}

}  // namespace engine
