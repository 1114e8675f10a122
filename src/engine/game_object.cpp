/*
 * Keeps the activity of an object tree and the callbacks of its components in step. A change first
 * refreshes the cached activeInHierarchy_ flags of the whole subtree, then PropagateActivity runs
 * the callbacks, so a callback already sees the final state of every object below. The activity
 * from before the change must be read first, since the comparison with it decides whether any
 * callback runs.
 */
#include "engine/game_object.hpp"

#include <algorithm>

#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActivity() noexcept {
  const Transform* parent = transform_.parent();
  activeInHierarchy_ = active_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  // Parent before children: each child reads the flag just set here.
  for (Transform* child : transform_.children()) child->gameObject().RefreshActivity();
}

GameObject* GameObject::parent() const noexcept {
  return transform_.parent() != nullptr ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  const bool wasActive = activeInHierarchy();
  active_ = active;
  RefreshActivity();
  PropagateActivity(wasActive);
}

void GameObject::SetParent(GameObject* parent) {
  const bool wasActive = activeInHierarchy();
  transform_.SetParent(parent != nullptr ? &parent->transform_ : nullptr);
  PropagateActivity(wasActive);
}

GameObject& GameObject::CreateChild(std::string name) {
  GameObject& child = scene_->CreateObject(std::move(name));
  child.SetParent(this);
  return child;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set before any callback, as Awake may already use gameObject() or transform().
  c.object_ = this;
  components_.push_back(std::move(component));
  scene_->world().Enlist(c);
  // On an inactive object Awake and OnEnable wait until PropagateActivity finds it active.
  if (activeInHierarchy()) {
    c.RunAwake();
    if (c.enabled_) c.RunEnable();
  }
}

void GameObject::PropagateActivity(bool wasActive) {
  const bool isActive = activeInHierarchy();
  if (wasActive == isActive) return;
  // Snapshot: callbacks may add components or children.
  std::vector<Component*> own;
  own.reserve(components_.size());
  for (auto& c : components_) own.push_back(c.get());
  for (Component* c : own) {
    // An earlier callback in this loop may have destroyed it.
    if (c->destroyed_) continue;
    if (isActive) {
      c->RunAwake();
      if (c->enabled_) c->RunEnable();
    } else {
      c->RunDisable();
    }
  }
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) {
    GameObject& o = child->gameObject();
    // A child switched off itself was inactive before and stays so, as does all below it. One
    // switched on shares its parent's activity, so the same wasActive holds for it.
    if (o.active_) o.PropagateActivity(wasActive);
  }
}

void GameObject::RemoveDestroyedComponents() {
  std::erase_if(components_, [](const auto& c) { return c->destroyed_; });
}

}  // namespace engine
