#pragma once

#include "ui/panels/base_button_dispatcher.hpp"

namespace pinlock {

// Plays the same level again (the same puzzle, a new level version) and goes back to the HUD.
// The puzzle store gets its action first, then the UI store the HUD; both publish on the next frame.
class RestartLevelDispatcher : public BaseButtonDispatcher {
 public:
  using BaseButtonDispatcher::BaseButtonDispatcher;

  void OnClick() override;
};

}  // namespace pinlock
