/*
 * Runs the game one frame at a time and drives the scenes, routines, timers and tweens that act in
 * it. Step advances the clock, then input, queued main-thread work, timers, routines, components
 * and tweens take their turn, and destruction comes last. Destroy and UnloadScene only mark and
 * queue, so objects stay in memory until DestroyMarked ends the step. Worlds nest through
 * previous_ and must be destroyed in reverse order, since each destructor makes the world before
 * it current again.
 */
#include "engine/world.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/component.hpp"
#include "engine/fault.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace engine {
namespace {
World* g_current = nullptr;
// Absorbs rounding in the summed clock: a routine due at 1.0 already resumes at time 0.9999995.
constexpr double kDueTolerance = 1e-6;
}  // namespace

World::World() : previous_(g_current) { g_current = this; }

World::~World() {
  // Every object, not only the live roots: one marked for destruction still needs its OnDestroy.
  for (auto& scene : scenes_) {
    std::vector<GameObject*> objects;
    for (const auto& o : scene->objects_) objects.push_back(o.get());
    for (GameObject* o : objects) DestroyNow(*o);
  }
  // Coroutine handles do not free their frames, so each is destroyed by hand, while the scenes its
  // locals may refer to still exist.
  for (auto& r : routines_) r.handle.destroy();
  routines_.clear();
  scenes_.clear();
  g_current = previous_;
  FlushRepeatedFaults();
}

World& World::Current() {
  if (g_current == nullptr) throw std::logic_error("no engine world exists");
  return *g_current;
}

World* World::CurrentOrNull() noexcept { return g_current; }

void World::Fail(const std::string& reason) {
  if (failure_) return;
  failure_ = reason;
  Log::Error(reason);
}

void World::Step(float deltaTime) {
  time_.unscaledDeltaTime = deltaTime;
  time_.deltaTime = deltaTime * time_.timeScale;
  time_.unscaledTime += deltaTime;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  input_.Deliver();
  mainThread_->Drain();
  timers_.Tick(time_.time);
  TickRoutines();
  RunComponents();
  tweens_.Tick(time_.deltaTime);
  DestroyMarked();
}

Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), *this));
  return *scenes_.back();
}

// Hides the scene from Scenes and FindScene at once, so a new one can be found under its name
// while the old one waits for removal.
void World::UnloadScene(Scene& scene) {
  scene.unloadMarked_ = true;
  for (GameObject* root : scene.RootObjects()) Destroy(*root);
}

std::vector<Scene*> World::Scenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) {
    if (!s->unloadMarked_) out.push_back(s.get());
  }
  return out;
}

Scene* World::FindScene(const std::string& name) const {
  for (const auto& s : scenes_) {
    if (s->name() == name && !s->unloadMarked_) return s.get();
  }
  return nullptr;
}

void World::Destroy(GameObject& object) {
  if (object.destroyMarked_) return;
  object.destroyMarked_ = true;
  objectsToDestroy_.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroyMarked_ || component.destroyed_) return;
  component.destroyMarked_ = true;
  componentsToDestroy_.push_back(&component);
}

TimerId World::After(double seconds, std::function<void()> action, std::weak_ptr<const void> owner) {
  return timers_.After(time_.time, seconds, std::move(action), std::move(owner));
}

TimerId World::Every(double seconds, std::function<void()> action, std::weak_ptr<const void> owner) {
  return timers_.Every(time_.time, seconds, std::move(action), std::move(owner));
}

RoutineId World::StartRoutine(Routine routine, std::weak_ptr<const void> owner) {
  // expired() is true for an empty owner as well as a dead one. Ownership order tells them apart,
  // so a routine without an owner keeps running while one whose owner has died is dropped.
  const std::weak_ptr<const void> none;
  const bool owned = owner.owner_before(none) || none.owner_before(owner);
  const RoutineId id = nextRoutineId_++;
  routines_.push_back(RunningRoutine{id, routine.Release(), std::move(owner), owned});
  ResumeRoutine(routines_.back());
  return id;
}

// Only marks, since a routine may stop itself and a running coroutine must not be destroyed;
// TickRoutines frees it.
void World::StopRoutine(RoutineId id) noexcept {
  for (auto& r : routines_) {
    if (r.id == id) r.stopped = true;
  }
}

// Clears the old wait condition before the coroutine can set its next one. The resumed code may
// start routines and reallocate routines_, so `routine` must not be used after resume().
void World::ResumeRoutine(RunningRoutine& routine) {
  auto& promise = routine.handle.promise();
  promise.until = nullptr;
  routine.handle.resume();
}

void World::TickRoutines() {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine& r = routines_[i];
    if (r.stopped || r.handle.done() || (r.owned && r.owner.expired())) continue;
    auto& p = r.handle.promise();
    if (time_.frameCount < p.resumeFrame || time_.time + kDueTolerance < p.resumeAt) continue;
    bool ready = true;
    if (p.until) {
      ready = false;
      Guarded("routine condition", [&] { ready = p.until(); });
    }
    // A routine started while resuming may have grown the list: re-take the reference.
    if (ready) ResumeRoutine(routines_[i]);
  }
  std::erase_if(routines_, [](RunningRoutine& r) {
    if (!r.stopped && !r.handle.done() && !(r.owned && r.owner.expired())) return false;
    r.handle.destroy();
    return true;
  });
}

Component* World::Registered(std::type_index type) const noexcept {
  auto it = singletons_.find(type);
  return it == singletons_.end() ? nullptr : it->second;
}

bool World::Register(std::type_index type, Component& component) {
  auto [it, inserted] = singletons_.emplace(type, &component);
  return inserted || it->second == &component;
}

// Checks the holder, so a duplicate that Register turned down cannot remove the entry of the one
// that holds the type.
void World::Unregister(std::type_index type, const Component& component) noexcept {
  auto it = singletons_.find(type);
  if (it != singletons_.end() && it->second == &component) singletons_.erase(it);
}

// Rebuilds a type's list only when roster_ has changed since it was made. The cast pointer is kept
// beside the component because the two addresses can differ.
const std::vector<World::Typed>& World::OfType(std::type_index type, void* (*cast)(Component*)) const {
  TypedList& entry = ofType_[type];
  if (entry.roster != roster_) {
    entry.list.clear();
    for (Component* c : components_) {
      if (c == nullptr) continue;
      if (void* typed = cast(c)) entry.list.push_back({c, typed});
    }
    entry.roster = roster_;
  }
  return entry.list;
}

bool World::IsFindable(const Component& component) const noexcept {
  return !component.destroyed_ && !component.destroyMarked_ && !component.object_->IsDestroyed() &&
         component.object_->activeInHierarchy();
}

void World::RunComponents() {
  // Fixed before both loops, so components appended by Start or Update code wait for the next
  // frame. Pending starts all run before the first update.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    // One whose destruction is pending never starts, so a duplicate scene singleton never acts.
    if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
    if (c->destroyMarked_ || c->object_->IsDestroyed()) continue;
    c->RunStart();
  }
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->isActiveAndEnabled()) c->RunUpdate();
  }
}

// An object's components go before its children's. A child may be reached twice, by itself and
// through its parent, so RunDestroy must accept repeated calls.
void World::DestroyNow(GameObject& object) {
  object.destroyMarked_ = true;
  for (auto& c : object.components_) c->RunDestroy();
  const std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children) DestroyNow(child->gameObject());
}

void World::DestroyMarked() {
  bool any = false;
  // OnDestroy may destroy more; keep going until nothing is marked.
  while (!objectsToDestroy_.empty() || !componentsToDestroy_.empty()) {
    any = true;
    // Swapped out first, so marks made by OnDestroy land in a fresh list for the next round.
    auto components = std::exchange(componentsToDestroy_, {});
    for (Component* c : components) c->RunDestroy();
    auto objects = std::exchange(objectsToDestroy_, {});
    for (GameObject* o : objects) DestroyNow(*o);
  }
  // An unloaded scene with no objects marks nothing, yet still has to be removed.
  bool unloading = std::any_of(scenes_.begin(), scenes_.end(), [](const auto& s) { return s->unloadMarked_; });
  if (!any && !unloading) return;

  // Pointers leave components_, and the new roster_ outdates the cached type lists, before the
  // components themselves are freed below.
  std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
  ++roster_;
  for (auto& scene : scenes_) {
    for (auto& o : scene->objects_) {
      if (o->destroyMarked_) {
        o->transform_.SetParent(nullptr);
        for (Transform* child : std::vector<Transform*>(o->transform_.children())) child->SetParent(nullptr);
      } else {
        o->RemoveDestroyedComponents();
      }
    }
    scene->RemoveDestroyedObjects();
  }
  std::erase_if(scenes_, [](const auto& s) { return s->unloadMarked_ && s->objects_.empty(); });
}

}  // namespace engine
