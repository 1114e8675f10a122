#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class CanvasGroup;
}

namespace pinlock {

class ObjectVisibility;

// Lets the buttons of a panel's content be pressed only while the panel is shown: from the moment
// its slide and fade in have ended (a tap aimed at the board must not catch a button on its way
// up), until the hide request (a second tap on "skip" must not skip a second level).
// Sits on the content, with a canvas group, below the panel's ObjectVisibility.
class PanelInteractionRenderer : public engine::Component {
 public:
  // How long the panel takes to show: the longest wait and duration of the tweens it drives.
  [[nodiscard]] static float ShowingSeconds(const ObjectVisibility& visibility);

 protected:
  void Awake() override;

 private:
  void Sync(bool visible);
  void SetInteractable(bool interactable);

  Watched<engine::CanvasGroup> group_;
  float showingSeconds_ = 0.0f;
  std::uint64_t shows_ = 0;  // a later show or hide drops the earlier show's timer
};

}  // namespace pinlock
