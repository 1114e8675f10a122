#pragma once

#include "ui/panels/base_button_dispatcher.hpp"
#include "ui/panels/scene_event.hpp"

namespace pinlock {

// Claims the offered gift: the animal becomes owned and active, then m_onUnlock runs (the scene
// opens the gift panel with it). With no gift on offer it does nothing.
class OpenGiftDispatcher : public BaseButtonDispatcher {
 public:
  SceneEvent m_onUnlock;

  void OnClick() override;
};

}  // namespace pinlock
