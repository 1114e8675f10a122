/*
 * Follows the open panel's type in the UI state and switches AdService's pause each time that type
 * changes.
 */
#include "ads/ad_panel_pause.hpp"

#include <algorithm>

#include "ads/ad_service.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void AdPanelPause::Start() {
  UIDux::Stream()
      .Select([](const UIDux::StoreType::Published& state) { return state->panel->type(); })
      .DistinctUntilChanged()
      .Subscribe([this](const Panel::Type& type) { Sync(type); })
      .AddTo(*this);
}

void AdPanelPause::Sync(Panel::Type type) const {
  // With no panel open, the last pause setting stays in force.
  if (type == Panel::Type::None) return;
  AdService* service = AdService::Instance();
  if (service == nullptr) return;
  service->SetPause(std::ranges::find(m_pausePanels, type) != m_pausePanels.end());
}

}  // namespace pinlock
