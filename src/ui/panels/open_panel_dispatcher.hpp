#pragma once

#include "ui/panel.hpp"
#include "ui/panels/base_button_dispatcher.hpp"

namespace pinlock {

// Opens its panel in the UI store (with a back link to the panel it replaces).
class OpenPanelDispatcher : public BaseButtonDispatcher {
 public:
  OpenPanelDispatcher() = default;
  explicit OpenPanelDispatcher(Panel::Type type) : m_type(type) {}

  Panel::Type m_type = Panel::Type::hud;

  void OnClick() override;
};

}  // namespace pinlock
