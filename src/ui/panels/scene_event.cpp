#include "ui/panels/scene_event.hpp"

#include "engine/fault.hpp"

namespace pinlock {

void SceneEvent::Invoke() const {
  // A listener may add listeners; they run from the next raise on.
  const std::vector<Action> actions = actions_;
  for (const Action& action : actions) {
    if (action) engine::Guarded("scene event", action);
  }
}

}  // namespace pinlock
