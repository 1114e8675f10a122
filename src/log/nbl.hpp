#pragma once

#include <fmt/format.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace pinlock {

// Tagged logger: one per tag, shared by every holder of the tag, each with its own level.
// Callers test a level first (`if (l.d()) l._d(...)`) so a disabled line costs one comparison.
class Nbl {
 public:
  enum class Level : std::uint32_t { suppress = 0, error = 1, warning = 2, debug = 3, verbose = 4 };

  static constexpr std::string_view FORMAT = ">>->[{0}]_[{1}] :> {2}";

  // The logger of the tag; a new one starts at `error`. Loggers live for the whole run.
  [[nodiscard]] static Nbl& Get(std::string_view prefix);
  static Nbl& SetLevel(std::string_view prefix, Level level);
  Nbl& SetLevel(Level level) noexcept {
    m_level = level;
    return *this;
  }

  [[nodiscard]] bool v() const noexcept { return Value() > 3; }
  [[nodiscard]] bool d() const noexcept { return Value() > 2; }
  [[nodiscard]] bool w() const noexcept { return Value() > 1; }
  [[nodiscard]] bool e() const noexcept { return Value() != 0; }

  // The writes do not test the level; the caller does.
  void _v(std::string_view message) const;
  void _d(std::string_view message) const;
  // `message` is a format over the arguments ({0}, {1}, ...); a bad format writes the message as it is.
  template <class... Args>
  void _d(std::string_view message, const Args&... data) const {
    std::string text;
    try {
      text = fmt::format(fmt::runtime(message), data...);
    } catch (const fmt::format_error&) {
      text = std::string(message);
    }
    _d(std::string_view(text));
  }
  void _w(std::string_view message) const;
  void _e(std::string_view message) const;

  [[nodiscard]] const std::string& prefix() const noexcept { return m_prefix; }

  std::string m_prefix;
  std::atomic<Level> m_level{Level::error};

  explicit Nbl(std::string prefix) : m_prefix(std::move(prefix)) {}

 private:
  [[nodiscard]] std::uint32_t Value() const noexcept { return static_cast<std::uint32_t>(m_level.load()); }
};

}  // namespace pinlock
