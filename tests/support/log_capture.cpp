/*
 * Listens to the engine log and keeps a copy of each line for tests to search. A count of living
 * captures lets the test runner tell expected errors from unexpected ones.
 */
#include "support/log_capture.hpp"

#include <algorithm>
#include <atomic>

namespace testing_support {
namespace {

// A count and not a flag, so that the end of one capture does not hide another still alive.
std::atomic<int> g_live{0};

}  // namespace

bool LogCapture::AnyAlive() noexcept { return g_live.load() > 0; }

// The id is the last member, so the mutex and the list are ready before the first line can arrive.
LogCapture::LogCapture()
    : id_(engine::Log::AddListener([this](engine::Severity s, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({s, std::string(text)});
      })) {
  ++g_live;
}

LogCapture::~LogCapture() {
  // The listener holds a pointer to this object and must be gone before the members are destroyed.
  engine::Log::RemoveListener(id_);
  --g_live;
}

// Returns a copy, which stays valid while logging goes on.
std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(engine::Severity severity, const std::string& fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.severity == severity && l.text.find(fragment) != std::string::npos;
  });
}

std::size_t LogCapture::Count(engine::Severity severity) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.severity == severity; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace testing_support
