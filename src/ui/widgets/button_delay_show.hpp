#pragma once

#include "engine/component.hpp"
#include "engine/timers.hpp"

namespace pinlock {

// Each time it is enabled: the button on its object stays invisible and untouchable for a while,
// so a tap meant for what was on screen before cannot press it.
class ButtonDelayShow : public engine::Component {
 public:
  ButtonDelayShow() = default;
  explicit ButtonDelayShow(float delay) : m_delay(delay) {}

  float m_delay = 0.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::TimerId timer_ = 0;
};

}  // namespace pinlock
