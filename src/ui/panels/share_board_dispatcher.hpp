#pragma once

#include "ui/panels/base_button_dispatcher.hpp"

namespace pinlock {

// Shares the finished board in the puzzle store as text (the level and its marks), and shows the
// "Copied" toast when the text went to the clipboard. A board still in play is not shared.
class ShareBoardDispatcher : public BaseButtonDispatcher {
 public:
  using BaseButtonDispatcher::BaseButtonDispatcher;

  void OnClick() override;
};

}  // namespace pinlock
