/*
 * Start looks up the visibility on its own object once, then passes the type of each published
 * panel to UpdatePanel, which turns it into a show or hide request.
 */
#include "ui/panels/panel_renderer.hpp"

#include "engine/game_object.hpp"
#include "log/nbl.hpp"
#include "ui/ui_dux.hpp"
#include "ui/widgets/object_visibility.hpp"

namespace pinlock {

void PanelRenderer::Start() {
  m_gov = Watched<ObjectVisibility>(gameObject().GetComponent<ObjectVisibility>());
  // Without a visibility the subscription is still made, and UpdatePanel then does nothing.
  if (m_gov.get() == nullptr) {
    const Nbl& l = Nbl::Get("PanelRenderer");
    if (l.w()) l._w("no ObjectVisibility on " + gameObject().name());
  }
  UIDux::Stream()
      .Select([](const UIDux::StoreType::Published& state) { return state->panel->type(); })
      .Subscribe([this](const Panel::Type& type) { UpdatePanel(type); })
      .AddTo(*this);
}

void PanelRenderer::UpdatePanel(Panel::Type type) {
  if (type == Panel::Type::None) return;
  if (ObjectVisibility* gov = m_gov.get()) gov->SetVisible(type == m_panelType);
}

}  // namespace pinlock
