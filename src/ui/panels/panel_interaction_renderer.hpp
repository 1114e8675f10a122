#pragma once

#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class CanvasGroup;
}

namespace pinlock {

// Lets the buttons of a panel's content be pressed only while the panel is shown: from the hide
// request on, during the slide out, a second tap on "skip" must not skip a second level.
// Sits on the content, with a canvas group, below the panel's ObjectVisibility.
class PanelInteractionRenderer : public engine::Component {
 protected:
  void Start() override;

 private:
  Watched<engine::CanvasGroup> group_;
};

}  // namespace pinlock
