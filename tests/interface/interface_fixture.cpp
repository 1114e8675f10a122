/*
 * Finds things in the built interface by name. Press asks the script targets for a button's point
 * and plays a touch there within one step, so its effect can be checked straight away.
 */
#include "interface_fixture.hpp"

#include <sstream>
#include <stdexcept>

#include "engine/input.hpp"
#include "engine/script_targets.hpp"
#include "engine/transform.hpp"

namespace interface_test {

bool InterfaceTest::Press(std::string_view name) {
  const auto resolved = engine::ScriptTargets::Resolve(*world, "button", std::string(name), {720.0f, 1280.0f});
  if (!resolved.point) return false;
  world->input().PushTouchStart({*resolved.point, 0});
  Step();
  return true;
}

engine::GameObject& InterfaceTest::Find(const std::string& path) const {
  engine::GameObject* at = root;
  std::istringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/')) {
    engine::GameObject* next = nullptr;
    for (engine::Transform* child : at->transform().children()) {
      // The loop runs on after a match, so among children of the same name the last one is taken.
      if (child->gameObject().name() == part) next = &child->gameObject();
    }
    if (next == nullptr) throw std::logic_error("no " + part + " in " + path);
    at = next;
  }
  return *at;
}

}  // namespace interface_test
