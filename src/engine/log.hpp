#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class Severity { Info, Warning, Error };

[[nodiscard]] std::string_view SeverityName(Severity severity) noexcept;

// The engine's log sink. Accepts lines from any thread; each line is written whole.
class Log {
 public:
  using Listener = std::function<void(Severity, std::string_view)>;

  static void Write(Severity severity, std::string_view line);
  static void Info(std::string_view line) { Write(Severity::Info, line); }
  static void Warning(std::string_view line) { Write(Severity::Warning, line); }
  static void Error(std::string_view line) { Write(Severity::Error, line); }

  // Lines below this severity are not echoed to stderr (listeners still get them).
  static void SetStderrThreshold(Severity severity);

  // Listeners see every line; the returned id removes the listener again.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

}  // namespace engine
