#pragma once

#include "ui/panels/base_button_dispatcher.hpp"

namespace pinlock {

// Stores and starts the next level whether or not this one was won, and goes back to the HUD.
// The puzzle store gets its action first, then the UI store the HUD; both publish on the next frame.
class SkipLevelDispatcher : public BaseButtonDispatcher {
 public:
  using BaseButtonDispatcher::BaseButtonDispatcher;

  void OnClick() override;
};

}  // namespace pinlock
