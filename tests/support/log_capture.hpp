#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/log.hpp"

namespace testing_support {

// Records every log line while alive. A test that expects errors holds one: an error logged while
// none is alive fails the running test (test_main.cpp).
class LogCapture {
 public:
  struct Line {
    engine::Severity severity;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<Line> Lines() const;
  [[nodiscard]] bool Contains(engine::Severity severity, const std::string& fragment) const;
  [[nodiscard]] std::size_t Count(engine::Severity severity) const;
  void Clear();

  [[nodiscard]] static bool AnyAlive() noexcept;

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int id_;
};

}  // namespace testing_support
