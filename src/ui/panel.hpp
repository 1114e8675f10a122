#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace pinlock {

// Data attached to an open panel.
class IPanelPayload {
 public:
  virtual ~IPanelPayload() = default;
};

class Panel;
// Panels are shared and never changed; opening or closing stores another record.
using PanelPtr = std::shared_ptr<const Panel>;

// The open panel with a link to the one to return to. Opened panels form a chain through their
// back links; the UI store keeps only its newest records (ForgetBackLinksBeyond). Releasing a chain
// walks it in a loop, so even a very long one never deepens the stack.
class Panel {
 public:
  enum class Type : std::int32_t {
    None = 0,
    hud = 1,
    success = 2,
    fail = 3,
    shop = 4,
    gift = 5,
    settings = 6,
    statistics = 7,
    daily = 8
  };

  Panel(Type t, PanelPtr back, std::shared_ptr<const IPanelPayload> payload, Type last) noexcept;
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;
  ~Panel();

  [[nodiscard]] Type type() const noexcept { return _type; }
  [[nodiscard]] const PanelPtr& back() const noexcept { return _back; }
  [[nodiscard]] Type lastPanelType() const noexcept { return _lastPanelType; }

  // The payload when it is a T; nothing otherwise (also without a payload).
  template <class T>
  [[nodiscard]] std::shared_ptr<const T> GetPayload() const {
    return std::dynamic_pointer_cast<const T>(_payload);
  }

  // Same type and back link, no payload, last type None.
  [[nodiscard]] PanelPtr Clone() const;

  // Cuts the chain `kept` links below this record: nothing can go back further than that.
  void ForgetBackLinksBeyond(std::size_t kept) const;

 private:
  Type _type;
  mutable PanelPtr _back;  // mutable only so that the chain can be cut and unlinked
  Type _lastPanelType;
  std::shared_ptr<const IPanelPayload> _payload;
};

[[nodiscard]] std::string MemberName(Panel::Type type);

}  // namespace pinlock
