/*
 * Steps a component through its callbacks on behalf of its object and the world. RunAwake,
 * RunEnable and RunDisable set their flag before calling the virtual, so a callback that re-enters
 * the same path returns at once. live_ pairs OnEnable with OnDisable, whichever of SetEnabled,
 * object activity or destruction causes the change.
 */
#include "engine/component.hpp"

#include <fmt/format.h>

#include <typeinfo>

#include "engine/fault.hpp"
#include "engine/game_object.hpp"
#include "engine/type_name.hpp"
#include "engine/world.hpp"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const noexcept { return object_->transform(); }

bool Component::isActiveAndEnabled() const noexcept {
  return enabled_ && !destroyed_ && object_ != nullptr && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake or on an inactive object only the flag changes; GameObject reads it when the
  // object becomes active.
  if (!awoken_ || destroyed_ || !object_->activeInHierarchy()) return;
  if (enabled) {
    RunEnable();
  } else {
    RunDisable();
  }
}

void Component::RunAwake() {
  if (awoken_) return;
  awoken_ = true;
  Guarded("Awake", [&] { Awake(); });
}

void Component::RunEnable() {
  if (live_ || destroyed_ || destroyMarked_) return;
  live_ = true;
  Guarded("OnEnable", [&] { OnEnable(); });
}

void Component::RunDisable() {
  if (!live_) return;
  live_ = false;
  Guarded("OnDisable", [&] { OnDisable(); });
  // Runs even if OnDisable threw, as Guarded swallows the exception.
  untilDisable_.clear();
}

void Component::RunStart() {
  started_ = true;
  try {
    Start();
  } catch (...) {
    // A part that could not start leaves a game that cannot play (a store that never opened, a board
    // without its input): the run stops with the reason rather than going on half started.
    World::Current().Fail(fmt::format("{} on \"{}\" could not start: {}", Demangle(typeid(*this).name()),
                                      object_->name(), FaultMessage(std::current_exception())));
  }
}

void Component::RunUpdate() {
  Guarded("Update", [&] { Update(); });
}

// OnDestroy is skipped if Awake never ran, and IsDestroyed() is still false inside it.
void Component::RunDestroy() {
  if (destroyed_) return;
  RunDisable();
  if (awoken_) Guarded("OnDestroy", [&] { OnDestroy(); });
  destroyed_ = true;
  // RunDisable returns early for a component that was not live, so its subscriptions are dropped
  // here.
  untilDisable_.clear();
  untilDestroy_.clear();
  life_.reset();
}

void Subscription::AddTo(Component& owner) { owner.KeepUntilDestroy(std::move(*this)); }

void Subscription::AddToDisable(Component& owner) { owner.KeepUntilDisable(std::move(*this)); }

}  // namespace engine
