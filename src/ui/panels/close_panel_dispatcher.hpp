#pragma once

#include "ui/panels/base_button_dispatcher.hpp"

namespace pinlock {

// Closes the open panel: the UI store returns to the panel it replaced.
class ClosePanelDispatcher : public BaseButtonDispatcher {
 public:
  void OnClick() override;
};

}  // namespace pinlock
