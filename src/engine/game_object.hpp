#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {

class Scene;

// A named node of the scene with a transform and components. Owned by its scene.
class GameObject {
 public:
  GameObject(std::string name, Scene& scene);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] Scene& scene() const noexcept { return *scene_; }
  [[nodiscard]] Transform& transform() noexcept { return transform_; }
  [[nodiscard]] const Transform& transform() const noexcept { return transform_; }

  [[nodiscard]] bool activeSelf() const noexcept { return active_; }
  [[nodiscard]] bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
  void SetActive(bool active);
  [[nodiscard]] bool IsDestroyed() const noexcept { return destroyMarked_; }

  // A new child object, created active.
  GameObject& CreateChild(std::string name);
  // Moves the object under another parent (nullptr: to the scene's root); activity follows the new parent.
  void SetParent(GameObject* parent);
  [[nodiscard]] GameObject* parent() const noexcept;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsDestroyed()) continue;
      if (auto* found = dynamic_cast<T*>(c.get())) return found;
    }
    return nullptr;
  }

  // Depth first, this object included; inactive objects too when asked.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* found = GetComponent<T>()) return found;
    for (Transform* child : transform_.children()) {
      if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
      if (c->IsDestroyed()) continue;
      if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
    }
    for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren(out, includeInactive);
  }

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept { return components_; }

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  // Brings every component below in line with its object's activity in the hierarchy.
  void PropagateActivity(bool wasActive);
  // Sets activeInHierarchy_ from the object's own flag and its parent's, here and below.
  void RefreshActivity() noexcept;
  void RemoveDestroyedComponents();

  std::string name_;
  Scene* scene_;
  Transform transform_;
  bool active_ = true;
  // active_ and every parent's, kept up to date as activity and parents change: asked for every component
  // each frame, it is not worth walking the parents for.
  bool activeInHierarchy_ = true;
  bool destroyMarked_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
