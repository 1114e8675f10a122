#pragma once

#include "engine/component.hpp"
#include "ui/panel.hpp"
#include "ui/widgets/watched.hpp"

namespace pinlock {

class ObjectVisibility;

// Shows the panel on its object while the UI store's open panel is its type and hides it for any
// other type; a None panel leaves it as it is. Every publication repeats the request, which the
// visibility ignores when the panel is already in that state.
class PanelRenderer : public engine::Component {
 public:
  PanelRenderer() = default;
  explicit PanelRenderer(Panel::Type panelType) : m_panelType(panelType) {}

  Panel::Type m_panelType = Panel::Type::hud;

  void UpdatePanel(Panel::Type type);

 protected:
  void Start() override;

 private:
  Watched<ObjectVisibility> m_gov;
};

}  // namespace pinlock
