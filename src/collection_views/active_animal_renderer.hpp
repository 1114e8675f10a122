#pragma once

#include <vector>

#include "collection/animal_id.hpp"
#include "engine/component.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace pinlock {

// Shows the object of the active animal beside the character: every child of its own object goes
// off, then the listed object of the animal goes on. An animal no entry lists (none included) shows
// nothing.
class ActiveAnimalRenderer : public engine::Component {
 public:
  struct Entry {
    AnimalId id = AnimalId::none;
    engine::GameObject* gameObject = nullptr;
  };

  // Scene settings.
  std::vector<Entry> m_entries;
  engine::MeshRenderer* m_meshRenderer = nullptr;  // optional: on while an animal shows

  void Sync(AnimalId id);

  [[nodiscard]] AnimalId last() const noexcept { return m_last; }

 protected:
  void Start() override;

 private:
  AnimalId m_last = AnimalId::none;
};

// Switches between child pictures by index: only the child at m_index is on (none past the last).
class AnimalPhotoSwitch : public engine::Component {
 public:
  int m_index = 0;

 protected:
  void Update() override;

 private:
  int m_lastIndex = -1;
};

}  // namespace pinlock
