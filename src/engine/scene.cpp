/*
 * Owns a scene's objects in the order they were adopted; the lookups walk them from the front and
 * skip destroyed ones, which stay in place until RemoveDestroyedObjects frees those marked.
 */
#include "engine/scene.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

Scene::Scene(std::string name, World& world) : name_(std::move(name)), world_(&world) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
  return Adopt(std::make_unique<GameObject>(std::move(name), *this));
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
  // The returned reference survives later growth of the vector, because growth moves the owning
  // pointers and not the objects.
  objects_.push_back(std::move(object));
  return *objects_.back();
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    if (o->parent() == nullptr && !o->IsDestroyed()) roots.push_back(o.get());
  }
  return roots;
}

GameObject* Scene::Find(const std::string& name) const {
  for (const auto& o : objects_) {
    if (o->name() == name && !o->IsDestroyed()) return o.get();
  }
  return nullptr;
}

void Scene::RemoveDestroyedObjects() {
  std::erase_if(objects_, [](const auto& o) { return o->destroyMarked_; });
}

}  // namespace engine
