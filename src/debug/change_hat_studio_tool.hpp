#pragma once

#include "collection/hat.hpp"
#include "engine/component.hpp"

namespace pinlock {

class ActiveHatRenderer;

// A studio aid: the hat view shows `m_hat` every frame, whatever the UI store says, so a designer
// (or the capture command) can step a model through the hats by changing the field.
class ChangeHatStudioTool final : public engine::Component {
 public:
  Hat m_hat = Hat::hat0None;
  ActiveHatRenderer* m_renderer = nullptr;

 protected:
  void Update() override;
};

}  // namespace pinlock
