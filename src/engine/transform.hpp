#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

class GameObject;

// The rotation that designer data writes as Euler degrees (pitch about x, yaw about y, roll about z):
// roll first, then pitch, then yaw, so a camera's pitch stays a pitch whatever its yaw.
[[nodiscard]] glm::quat FromEulerDegrees(const glm::vec3& degrees);

// Position, rotation and scale relative to the parent object.
class Transform {
 public:
  explicit Transform(GameObject& owner) noexcept : owner_(&owner) {}

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  [[nodiscard]] GameObject& gameObject() const noexcept { return *owner_; }
  [[nodiscard]] Transform* parent() const noexcept { return parent_; }
  [[nodiscard]] const std::vector<Transform*>& children() const noexcept { return children_; }
  [[nodiscard]] Transform* GetChild(std::size_t index) const { return children_.at(index); }
  [[nodiscard]] std::size_t childCount() const noexcept { return children_.size(); }

  // Keeps the local values, so the object moves with its new parent.
  void SetParent(Transform* parent);

  [[nodiscard]] glm::mat4 LocalMatrix() const;
  [[nodiscard]] glm::mat4 WorldMatrix() const;
  [[nodiscard]] glm::vec3 position() const;
  [[nodiscard]] glm::quat rotation() const;
  void SetPosition(const glm::vec3& world);
  [[nodiscard]] glm::vec3 forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }

 private:
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
