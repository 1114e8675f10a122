#pragma once

#include <memory>
#include <vector>

#include "engine/rx/subscription.hpp"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a game object. The engine calls, each guarded against exceptions:
// Awake once when the object is first active in the hierarchy, OnEnable at each enable,
// Start once before the first Update, Update every frame while enabled and active,
// OnDisable at each disable, OnDestroy when the destruction takes effect at the end of a frame.
// An exception out of Start fails the run (World::Fail); out of the others it is logged.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  [[nodiscard]] GameObject& gameObject() const noexcept { return *object_; }
  [[nodiscard]] Transform& transform() const noexcept;

  [[nodiscard]] bool enabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  [[nodiscard]] bool isActiveAndEnabled() const noexcept;
  [[nodiscard]] bool IsDestroyed() const noexcept { return destroyed_; }

  // Expires when the component is destroyed; timers and tweens hold it to stop with their owner.
  [[nodiscard]] std::weak_ptr<const void> LifeToken() const noexcept { return life_; }

  void KeepUntilDestroy(Subscription subscription) { untilDestroy_.push_back(std::move(subscription)); }
  void KeepUntilDisable(Subscription subscription) { untilDisable_.push_back(std::move(subscription)); }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunStart();
  void RunUpdate();
  void RunDestroy();

  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool destroyMarked_ = false;
  std::shared_ptr<const void> life_ = std::make_shared<int>(0);
  std::vector<Subscription> untilDestroy_;
  std::vector<Subscription> untilDisable_;
};

}  // namespace engine
