/*
 * Sends each log line to stderr, an optional file and the registered listeners. All state sits in
 * one process-wide sink, and every Log call holds its mutex throughout, which keeps lines whole
 * and their order the same in each output.
 */
#include "engine/log.hpp"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct Sink {
  std::mutex mutex;
  Severity stderrThreshold = Severity::Info;
  std::FILE* file = nullptr;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
};

// A function-local static is built on first use, so logging works even during static
// initialisation.
Sink& TheSink() {
  static Sink sink;
  return sink;
}

}  // namespace

std::string_view SeverityName(Severity severity) noexcept {
  switch (severity) {
    case Severity::Info:
      return "info";
    case Severity::Warning:
      return "warning";
    case Severity::Error:
      return "error";
  }
  return "info";
}

void Log::Write(Severity severity, std::string_view line) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  // Compares by declaration order: Info, then Warning, then Error.
  if (severity >= sink.stderrThreshold) {
    // The precision bounds the text, because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", SeverityName(severity).data(), static_cast<int>(line.size()), line.data());
  }
  if (sink.file != nullptr) {
    std::fprintf(sink.file, "[%s] %.*s\n", SeverityName(severity).data(), static_cast<int>(line.size()), line.data());
    std::fflush(sink.file);
  }
  for (auto& [id, listener] : sink.listeners) {
    try {
      // Runs with the mutex held, so a listener must not call back into Log.
      listener(severity, line);
    } catch (...) {
      // A failing listener must not take the log down with it.
    }
  }
}

void Log::SetStderrThreshold(Severity severity) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  sink.stderrThreshold = severity;
}

bool Log::SetFile(const std::string& path) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  if (sink.file != nullptr) {
    std::fclose(sink.file);
    // Cleared first, so a failed open leaves file output off.
    sink.file = nullptr;
  }
  if (path.empty()) return true;
  sink.file = std::fopen(path.c_str(), "a");
  return sink.file != nullptr;
}

int Log::AddListener(Listener listener) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  int id = sink.nextId++;
  sink.listeners.emplace(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  sink.listeners.erase(id);
}

}  // namespace engine
