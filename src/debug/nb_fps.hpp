#pragma once

#include "engine/component.hpp"
#include "engine/routine.hpp"

namespace engine {
class Text;
}

namespace pinlock {

// A frame-rate readout: twice a second or so, the rate of the last frame as a whole number, or
// "..." while the game runs at another speed than real time (the number would mean nothing then).
class NbFPS final : public engine::Component {
 public:
  static constexpr double kSettleSeconds = 0.1;
  static constexpr double kPauseSeconds = 0.5;

  engine::Text* m_text = nullptr;
  float count = 0.0f;  // the last measured rate, frames per second

 protected:
  void Start() override;

 private:
  engine::Routine Measure();
  void Show(const char* text);
};

}  // namespace pinlock
