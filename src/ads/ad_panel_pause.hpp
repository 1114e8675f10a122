#pragma once

#include <vector>

#include "engine/component.hpp"
#include "ui/panel.hpp"

namespace pinlock {

// Pauses the banner and the interstitials while one of m_pausePanels is open, and lifts the pause
// on any other panel: the player is not shown ads while changing settings, reading the rules,
// shopping or opening a gift.
class AdPanelPause : public engine::Component {
 public:
  std::vector<Panel::Type> m_pausePanels{Panel::Type::settings, Panel::Type::shop, Panel::Type::gift};

 protected:
  void Start() override;

 private:
  void Sync(Panel::Type type) const;
};

}  // namespace pinlock
