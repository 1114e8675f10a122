/*
 * Wires click callbacks to buttons, and destroys or switches off the direct children of a
 * transform.
 */
#include "ui/ui_util.hpp"

#include <utility>

#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/world.hpp"

namespace pinlock {

bool UIUtil::GetClickObserver(engine::GameObject& object, std::function<void()> onClick) {
  auto* button = object.GetComponent<engine::Button>();
  if (button == nullptr) return false;
  // The subscription is tied to the button, so it ends with the button.
  button->OnClick().Subscribe([onClick = std::move(onClick)](const engine::Unit&) { onClick(); }).AddTo(*button);
  return true;
}

void UIUtil::DestoryChildren(engine::Transform& transform) {
  engine::World& world = engine::World::Current();
  // Destruction waits for the end of the frame, so the child count and the indexes hold still
  // while the loop runs.
  for (std::size_t i = 0; i < transform.childCount(); ++i) world.Destroy(transform.GetChild(i)->gameObject());
}

void UIUtil::DisableChildren(engine::Transform& transform) {
  // Disabling can run callbacks that reparent; walk a snapshot.
  const std::vector<engine::Transform*> children = transform.children();
  for (engine::Transform* child : children) child->gameObject().SetActive(false);
}

}  // namespace pinlock
