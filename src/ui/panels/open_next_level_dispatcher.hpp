#pragma once

#include "ui/panels/base_button_dispatcher.hpp"

namespace pinlock {

// Starts the stored level (the one after a won level) and goes back to the HUD.
// The puzzle store gets its action first, then the UI store the HUD; both publish on the next frame.
class OpenNextLevelDispatcher : public BaseButtonDispatcher {
 public:
  using BaseButtonDispatcher::BaseButtonDispatcher;

  void OnClick() override;
};

}  // namespace pinlock
