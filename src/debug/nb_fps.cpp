/*
 * Shows the frame rate from one endless routine: wait, sample a single frame's duration, write the
 * text, wait again.
 */
#include "debug/nb_fps.hpp"

#include <cmath>
#include <string>

#include "engine/ui/text.hpp"
#include "engine/world.hpp"

namespace pinlock {

// The life token ties the routine to this component, so it ends with it.
void NbFPS::Start() { engine::World::Current().StartRoutine(Measure(), LifeToken()); }

engine::Routine NbFPS::Measure() {
  for (;;) {
    const engine::Time& time = engine::World::Current().time();
    if (time.timeScale != 1.0f) {
      Show("...");
    } else {
      co_await engine::WaitSeconds{kSettleSeconds};
      const float frame = engine::World::Current().time().deltaTime;
      // A zero frame time has no rate; the text then keeps its last value.
      if (frame > 0.0f) {
        count = 1.0f / frame;
        // Halves go to the even neighbour, as the default rounding mode does.
        Show(std::to_string(static_cast<long long>(std::nearbyint(count))).c_str());
      }
    }
    co_await engine::WaitSeconds{kPauseSeconds};
  }
}

void NbFPS::Show(const char* text) {
  if (m_text != nullptr && m_text->text != text) m_text->text = text;
}

}  // namespace pinlock
