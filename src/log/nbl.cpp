/*
 * Keeps one logger per tag in a process-wide registry and formats their lines for the engine's
 * log. The registry's mutex guards lookups and creation only; levels are atomic and read without
 * it.
 */
#include "log/nbl.hpp"

#include <map>
#include <memory>
#include <mutex>

#include "engine/log.hpp"

namespace pinlock {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<Nbl>, std::less<>> s_dic;
};

Registry& TheRegistry() {
  static Registry registry;  // created once, even under concurrent first use
  return registry;
}

void Write(engine::Severity severity, std::string_view word, const std::string& tag, std::string_view message) {
  try {
    engine::Log::Write(severity, fmt::format(fmt::runtime(Nbl::FORMAT), word, tag, message));
  } catch (...) {
    // Writing never throws.
  }
}

}  // namespace

// The lock spans both search and insertion, so threads asking for the same new tag share one
// logger. Entries are never removed here, which keeps the returned reference valid.
Nbl& Nbl::Get(std::string_view prefix) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.s_dic.find(prefix);
  if (it == r.s_dic.end()) it = r.s_dic.emplace(std::string(prefix), std::make_unique<Nbl>(std::string(prefix))).first;
  return *it->second;
}

Nbl& Nbl::SetLevel(std::string_view prefix, Level level) { return Get(prefix).SetLevel(level); }

// Verbose and debug share the Info severity; only the word differs, as in ">>->[debug]_[tag] :>
// text".
void Nbl::_v(std::string_view message) const { Write(engine::Severity::Info, "verbose", m_prefix, message); }
void Nbl::_d(std::string_view message) const { Write(engine::Severity::Info, "debug", m_prefix, message); }
void Nbl::_w(std::string_view message) const { Write(engine::Severity::Warning, "warrning", m_prefix, message); }
void Nbl::_e(std::string_view message) const { Write(engine::Severity::Error, "error", m_prefix, message); }

}  // namespace pinlock
