#pragma once

#include <string>
#include <typeindex>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/type_name.hpp"
#include "engine/world.hpp"

namespace engine {

// A component of which the scene holds one: the first created registers as the instance,
// a later one destroys itself right after its creation.
template <class T>
class SceneSingleton : public Component {
 public:
  // The registered instance; before one registers it is looked up in the scene.
  // Logs a warning and returns nullptr when there is none.
  [[nodiscard]] static T* Instance() {
    World* world = World::CurrentOrNull();
    if (world == nullptr) {
      Log::Warning("no instance of " + TypeName<T>() + ": no world");
      return nullptr;
    }
    if (Component* registered = world->Registered(typeid(T))) return static_cast<T*>(registered);
    if (T* found = world->FindObjectOfType<T>()) return found;
    Log::Warning("no instance of " + TypeName<T>() + " in the scene");
    return nullptr;
  }

 protected:
  void Awake() override {
    if (!World::Current().Register(typeid(T), *this)) {
      isDuplicate_ = true;
      World::Current().Destroy(*this);
      return;
    }
    SingletonAwake();
  }
  void OnDestroy() override {
    if (isDuplicate_) return;
    SingletonDestroy();
    World::Current().Unregister(typeid(T), *this);
  }
  [[nodiscard]] bool IsDuplicate() const noexcept { return isDuplicate_; }

  // For the derived singleton: its own Awake and OnDestroy, skipped for a duplicate.
  virtual void SingletonAwake() {}
  virtual void SingletonDestroy() {}

 private:
  bool isDuplicate_ = false;
};

}  // namespace engine
