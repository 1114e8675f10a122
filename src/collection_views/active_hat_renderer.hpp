#pragma once

#include "collection/hat.hpp"
#include "engine/component.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pinlock {

class ModelFilter;

// Dresses the character with the hat the UI store says is worn: the hat's model, material and
// placement from the hat catalogue. No hat, or an entry without a model, hides the hat object.
class ActiveHatRenderer : public engine::Component {
 public:
  // Scene settings.
  ModelFilter* m_meshFilter = nullptr;         // holds the hat's parts
  engine::Transform* m_transform = nullptr;    // where the hat sits on the head
  engine::GameObject* m_gameObject = nullptr;  // the hat object, switched on and off

  void Sync(Hat hat);

  [[nodiscard]] Hat lastHat() const noexcept { return m_lastHat; }

 protected:
  void OnEnable() override;

 private:
  Hat m_lastHat = Hat::hatUndefined;
};

}  // namespace pinlock
