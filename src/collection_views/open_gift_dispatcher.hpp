#pragma once

#include "ui/panels/base_button_dispatcher.hpp"
#include "ui/panels/scene_event.hpp"

namespace pinlock {

// Claims the offered gift: the animal becomes owned and active (and a due gift is cleared) in one
// durable write, then m_onUnlock runs (the scene opens the gift panel with it). With no gift on
// offer it does nothing.
class OpenGiftDispatcher : public BaseButtonDispatcher {
 public:
  SceneEvent m_onUnlock;
  // What paid for the gift, as analytics reports it: the gift bar (the claim button) or a video.
  bool m_fromVideo = false;

  void OnClick() override;
};

}  // namespace pinlock
