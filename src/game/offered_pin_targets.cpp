/*
 * Registers a resolver that turns an argument such as "2" into the world position of the trigger
 * whose m_order is 2. It searches the scenes anew on each request, so it follows triggers that
 * were created or reordered since.
 */
#include "game/offered_pin_targets.hpp"

#include <charconv>
#include <optional>
#include <vector>

#include "board/pin_trigger.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/script_targets.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace pinlock {

void OfferedPinTargets::Start() {
  engine::ScriptTargets::RegisterWorld(kTarget, [](const std::string& argument) -> std::optional<glm::vec3> {
    int order = -1;
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), order);
    // The whole argument must be a number: "2a" parses as 2 but stops before the "a", so it gives
    // no target.
    if (error != std::errc() || end != argument.data() + argument.size()) return std::nullopt;
    for (engine::Scene* scene : engine::World::Current().Scenes()) {
      for (engine::GameObject* root : scene->RootObjects()) {
        std::vector<PinTrigger*> triggers;
        root->GetComponentsInChildren(triggers);
        for (PinTrigger* t : triggers) {
          if (t->m_order == order && !t->gameObject().IsDestroyed()) return t->transform().position();
        }
      }
    }
    return std::nullopt;
  }).AddTo(*this);
}

}  // namespace pinlock
