#include "ui/panel.hpp"

#include <utility>

namespace pinlock {

Panel::Panel(Type t, PanelPtr back, std::shared_ptr<const IPanelPayload> payload, Type last) noexcept
    : _type(t), _back(std::move(back)), _lastPanelType(last), _payload(std::move(payload)) {}

// Each record this panel alone keeps alive is unlinked before it dies, so its own destructor finds
// no back link and the chain is released in this loop instead of one nested call per record.
Panel::~Panel() {
  PanelPtr next = std::move(_back);
  while (next && next.use_count() == 1) {
    PanelPtr after = std::move(next->_back);
    next.reset();
    next = std::move(after);
  }
}

void Panel::ForgetBackLinksBeyond(std::size_t kept) const {
  const Panel* record = this;
  for (std::size_t link = 0; link < kept && record != nullptr; ++link) record = record->_back.get();
  if (record != nullptr) record->_back.reset();
}

PanelPtr Panel::Clone() const { return std::make_shared<const Panel>(_type, _back, nullptr, Type::None); }

std::string MemberName(Panel::Type type) {
  switch (type) {
    case Panel::Type::None:
      return "None";
    case Panel::Type::hud:
      return "hud";
    case Panel::Type::success:
      return "success";
    case Panel::Type::fail:
      return "fail";
    case Panel::Type::shop:
      return "shop";
    case Panel::Type::gift:
      return "gift";
    case Panel::Type::settings:
      return "settings";
    case Panel::Type::statistics:
      return "statistics";
    case Panel::Type::daily:
      return "daily";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace pinlock
