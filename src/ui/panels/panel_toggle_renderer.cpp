/*
 * Enables or disables a set of components by the open panel's type. Start puts a watch on each
 * component before it subscribes, and UpdatePanel switches them on each published type.
 */
#include "ui/panels/panel_toggle_renderer.hpp"

#include <algorithm>

#include "ui/ui_dux.hpp"

namespace pinlock {

void PanelToggleRenderer::Start() {
  watched_.clear();
  // Taken once: a later change to m_components has no effect, while m_panelTypes is read on each
  // update.
  for (engine::Component* c : m_components) watched_.emplace_back(c);
  UIDux::Stream()
      .Select([](const UIDux::StoreType::Published& state) { return state->panel->type(); })
      .Subscribe([this](const Panel::Type& type) { UpdatePanel(type); })
      .AddTo(*this);
}

void PanelToggleRenderer::UpdatePanel(Panel::Type type) {
  const bool match = std::find(m_panelTypes.begin(), m_panelTypes.end(), type) != m_panelTypes.end();
  // With m_enableComponent false the match is inverted: a listed panel gives true == false, so
  // off.
  const bool enable = match == m_enableComponent;
  // A component destroyed since is skipped.
  for (const auto& c : watched_) {
    if (engine::Component* component = c.get()) component->SetEnabled(enable);
  }
}

}  // namespace pinlock
