#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/input.hpp"
#include "engine/main_thread.hpp"
#include "engine/routine.hpp"
#include "engine/time.hpp"
#include "engine/timers.hpp"
#include "engine/tween.hpp"

namespace engine {

class Component;
class GameObject;
class Scene;

// Everything one run of the game lives in: scenes, the clock, timers, routines, tweens,
// the main-thread hand-off and input. One world is current at a time (tests make their own).
//
// A frame, in order: input events, main-thread hand-off, timers, routines, Start then Update
// of the components, tweens, end-of-frame destruction. Rendering follows, outside the world.
class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The current world; there must be one.
  [[nodiscard]] static World& Current();
  [[nodiscard]] static World* CurrentOrNull() noexcept;

  void Step(float deltaTime);

  // Something the run cannot go on without failed (a part of a scene could not be built): the loops that
  // drive the world end the run after the step with status 1, the page shows why. The first reason is
  // kept and logged, as an error.
  void Fail(const std::string& reason);
  [[nodiscard]] bool failed() const noexcept { return failure_.has_value(); }
  [[nodiscard]] const std::optional<std::string>& failure() const noexcept { return failure_; }

  [[nodiscard]] const Time& time() const noexcept { return time_; }

  void SetTimeScale(float scale) noexcept { time_.timeScale = scale; }

  Scene& CreateScene(std::string name);
  // Destroys the scene's objects and removes it at the end of the frame.
  void UnloadScene(Scene& scene);
  [[nodiscard]] std::vector<Scene*> Scenes() const;
  [[nodiscard]] Scene* FindScene(const std::string& name) const;

  // Takes effect at the end of the frame: OnDisable if enabled, then OnDestroy, then removal.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  TimerId After(double seconds, std::function<void()> action, std::weak_ptr<const void> owner = {});
  TimerId Every(double seconds, std::function<void()> action, std::weak_ptr<const void> owner = {});
  void CancelTimer(TimerId id) noexcept { timers_.Cancel(id); }
  [[nodiscard]] Timers& timers() noexcept { return timers_; }

  // Runs the routine up to its first wait now; it stops early when `owner` expires.
  RoutineId StartRoutine(Routine routine, std::weak_ptr<const void> owner = {});
  void StopRoutine(RoutineId id) noexcept;
  [[nodiscard]] std::size_t RoutineCount() const noexcept { return routines_.size(); }

  [[nodiscard]] Tweens& tweens() noexcept { return tweens_; }
  [[nodiscard]] MainThreadQueue& mainThread() noexcept { return *mainThread_; }
  [[nodiscard]] std::shared_ptr<MainThreadQueue> mainThreadShared() const noexcept { return mainThread_; }
  [[nodiscard]] Input& input() noexcept { return input_; }
  // Expires with the world; what outlives it (a stream subscription, say) checks it first.
  [[nodiscard]] std::weak_ptr<const void> LifeToken() const noexcept { return life_; }

  // Scene singleton registry.
  [[nodiscard]] Component* Registered(std::type_index type) const noexcept;
  // True when `component` became the instance; false when another is registered already.
  bool Register(std::type_index type, Component& component);
  void Unregister(std::type_index type, const Component& component) noexcept;

  // Every live component, in creation order.
  template <class T>
  [[nodiscard]] T* FindObjectOfType() const {
    for (const Typed& c : OfType(typeid(T), &CastTo<T>)) {
      if (IsFindable(*c.component)) return static_cast<T*>(c.typed);
    }
    return nullptr;
  }
  // Every live component of that type, in creation order, into `out` (cleared first, its capacity kept,
  // so a caller that asks each frame does not allocate).
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out) const {
    out.clear();
    for (const Typed& c : OfType(typeid(T), &CastTo<T>)) {
      if (IsFindable(*c.component)) out.push_back(static_cast<T*>(c.typed));
    }
  }

 private:
  std::optional<std::string> failure_;
  friend class GameObject;
  friend class Component;
  friend class Scene;

  struct RunningRoutine {
    RoutineId id;
    Routine::Handle handle;
    std::weak_ptr<const void> owner;
    bool owned;
    bool stopped = false;
  };

  void Enlist(Component& component) {
    components_.push_back(&component);
    ++roster_;
  }
  // A component and the same object as the type asked for.
  struct Typed {
    Component* component;
    void* typed;
  };
  template <class T>
  static void* CastTo(Component* c) {
    return dynamic_cast<T*>(c);
  }
  // The components that are of `type` (cast by `cast`), in creation order, whether findable or not: kept
  // per type until a component is made or removed, so a lookup made every frame or touch casts nothing.
  [[nodiscard]] const std::vector<Typed>& OfType(std::type_index type, void* (*cast)(Component*)) const;
  void Delist(const Component& component) noexcept;
  [[nodiscard]] bool IsFindable(const Component& component) const noexcept;
  void RunComponents();
  void TickRoutines();
  void ResumeRoutine(RunningRoutine& routine);
  void DestroyMarked();
  void DestroyNow(GameObject& object);

  Time time_;
  Timers timers_;
  Tweens tweens_;
  std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
  Input input_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<Component*> components_;
  std::uint64_t roster_ = 0;  // counts the changes of components_
  struct TypedList {
    std::uint64_t roster = ~std::uint64_t{0};
    std::vector<Typed> list;
  };
  mutable std::unordered_map<std::type_index, TypedList> ofType_;
  std::vector<GameObject*> objectsToDestroy_;
  std::vector<Component*> componentsToDestroy_;
  std::vector<RunningRoutine> routines_;
  RoutineId nextRoutineId_ = 1;
  std::unordered_map<std::type_index, Component*> singletons_;
  World* previous_;
  std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

}  // namespace engine
