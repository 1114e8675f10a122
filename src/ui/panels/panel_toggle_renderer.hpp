#pragma once

#include <vector>

#include "engine/component.hpp"
#include "ui/panel.hpp"
#include "ui/widgets/watched.hpp"

namespace pinlock {

// Switches components by the open panel. With m_enableComponent true they are on exactly while one
// of m_panelTypes is open; with false, exactly while any other panel (None included) is.
class PanelToggleRenderer : public engine::Component {
 public:
  struct Settings {
    std::vector<Panel::Type> panelTypes;
    bool enableComponent = true;
    std::vector<engine::Component*> components;
  };

  PanelToggleRenderer() = default;
  explicit PanelToggleRenderer(Settings settings)
      : m_panelTypes(std::move(settings.panelTypes)),
        m_enableComponent(settings.enableComponent),
        m_components(std::move(settings.components)) {}

  std::vector<Panel::Type> m_panelTypes;
  bool m_enableComponent = true;
  std::vector<engine::Component*> m_components;

  void UpdatePanel(Panel::Type type);

 protected:
  void Start() override;

 private:
  std::vector<Watched<engine::Component>> watched_;
};

}  // namespace pinlock
