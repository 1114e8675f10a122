#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

// A set of game objects loaded together; scenes can be loaded side by side and unloaded.
class Scene {
 public:
  Scene(std::string name, World& world);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  [[nodiscard]] World& world() const noexcept { return *world_; }

  // A new active root object.
  GameObject& CreateObject(std::string name);
  [[nodiscard]] std::vector<GameObject*> RootObjects() const;
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const noexcept { return objects_; }
  [[nodiscard]] GameObject* Find(const std::string& name) const;

 private:
  friend class World;
  friend class GameObject;

  GameObject& Adopt(std::unique_ptr<GameObject> object);
  void RemoveDestroyedObjects();

  std::string name_;
  World* world_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  bool unloadMarked_ = false;
};

}  // namespace engine
