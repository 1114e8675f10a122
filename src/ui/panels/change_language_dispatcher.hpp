#pragma once

#include "ui/panels/base_button_dispatcher.hpp"

namespace pinlock {

// The language button: each click moves the language setting on to the next enabled language,
// after the last back to the first.
class ChangeLanguageDispatcher : public BaseButtonDispatcher {
 public:
  using BaseButtonDispatcher::BaseButtonDispatcher;

  void OnClick() override;
};

}  // namespace pinlock
