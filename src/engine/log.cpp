/*
 * Sends each log line to stderr and to the registered listeners. One mutex guards the threshold
 * and the listener map, and Write holds it throughout, so lines from different threads do not mix.
 * A listener therefore must not call Log itself: the mutex is not recursive.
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
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
};

Sink& TheSink() {
  // Built on first use, so static initialisers elsewhere can already log.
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
  if (severity >= sink.stderrThreshold) {
    // The precision bounds the read, as a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", SeverityName(severity).data(), static_cast<int>(line.size()), line.data());
  }
  for (auto& [id, listener] : sink.listeners) {
    try {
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

int Log::AddListener(Listener listener) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  // Ids are not reused, so a stale one cannot remove a later listener.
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
