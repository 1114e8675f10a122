/*
 * Turns a touch point into at most one button click. CatcherAt searches the canvases from front to
 * back for the top-most element that catches touches, and ButtonAt climbs from there to the button
 * it belongs to. UiEventSystem runs this for each touch start while it is enabled.
 */
#include "engine/ui/ui_events.hpp"

#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"

namespace engine {
namespace {

// Ignores the group's interactable flag: a group that is merely not interactable still catches the
// touch, and ButtonAt then refuses the click.
bool GroupsBlockRaycasts(const GameObject& object) {
  for (const auto& c : object.components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
    if (group != nullptr && !group->IsDestroyed() && group->enabled() && !group->blocksRaycasts) return false;
  }
  return true;
}

bool CatchesTouches(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (c->IsDestroyed() || !c->enabled()) continue;
    if (dynamic_cast<const Button*>(c.get()) != nullptr) return true;
    if (const auto* image = dynamic_cast<const Image*>(c.get()); image != nullptr && image->raycastTarget) return true;
  }
  return false;
}

// Visits the tree in draw order (parent, then children in order) and keeps the last catcher under the point:
// the one drawn on top.
void TopMost(const GameObject& object, glm::vec2 point, bool parentBlocks, const GameObject*& top) {
  if (!object.activeSelf()) return;
  // Once a group lets touches through, nothing deeper in its subtree can catch them again.
  const bool blocks = parentBlocks && GroupsBlockRaycasts(object);
  if (blocks && CatchesTouches(object)) {
    if (const auto* rect = object.GetComponent<RectTransform>(); rect != nullptr && rect->Contains(point))
      top = &object;
  }
  // Children are visited even when this object misses the point, since they may reach outside its
  // rectangle.
  for (const Transform* child : object.transform().children()) TopMost(child->gameObject(), point, blocks, top);
}

// The top-most catcher of the highest canvas that has one under the point.
const GameObject* CatcherAt(const World& world, glm::vec2 point) {
  std::vector<Canvas*> canvases;
  CanvasesInDrawOrder(world, canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const GameObject& root = (*it)->gameObject();
    bool blocks = true;
    // TopMost starts at the canvas, so groups on the objects above it are folded in here.
    for (const GameObject* p = root.parent(); p != nullptr; p = p->parent()) blocks = blocks && GroupsBlockRaycasts(*p);
    const GameObject* top = nullptr;
    TopMost(root, point, blocks, top);
    if (top != nullptr) return top;
  }
  return nullptr;
}

}  // namespace

Button* ButtonAt(const World& world, glm::vec2 canvasPoint) {
  const GameObject* top = CatcherAt(world, canvasPoint);
  for (const GameObject* o = top; o != nullptr; o = o->parent()) {
    if (auto* button = o->GetComponent<Button>(); button != nullptr && button->enabled()) {
      // The nearest enabled button decides; a refusal does not pass the touch on to a button
      // further up.
      return button->IsInteractable() ? button : nullptr;
    }
    // Tested after the button, so one on the canvas object itself still counts.
    if (o->GetComponent<Canvas>() != nullptr) break;
  }
  return nullptr;
}

bool IsPointerOverUi(const World& world, glm::vec2 canvasPoint) { return CatcherAt(world, canvasPoint) != nullptr; }

void UiEventSystem::OnEnable() {
  World& world = gameObject().scene().world();
  touches_ = world.input().TouchStarted().Subscribe([&world](const TouchStart& touch) {
    if (Button* button = ButtonAt(world, touch.position)) button->Click();
  });
}

// Ends the subscription, whose callback holds a reference to the world.
void UiEventSystem::OnDisable() { touches_.Unsubscribe(); }

}  // namespace engine
