#pragma once

#include <memory>
#include <string>

#include "collection/model_library.hpp"
#include "engine/color.hpp"
#include "engine/component.hpp"

namespace engine {
class GameObject;
}

namespace pinlock {

// Builds the parts of a model under `parent`, one child object with its mesh renderer each; parts
// without a material of their own take `main`. Returns the model's own object.
engine::GameObject& BuildModel(engine::GameObject& parent, const Model& model, const ModelLibrary& library,
                               engine::Color main);

// The holder of a changeable model (the worn hat, a shop cell's picture): its children are the parts
// of the model named last. Changing the model rebuilds them; the old ones go at the end of the frame.
class ModelFilter : public engine::Component {
 public:
  ModelFilter() = default;
  explicit ModelFilter(std::shared_ptr<const ModelLibrary> library) : m_library(std::move(library)) {}

  std::shared_ptr<const ModelLibrary> m_library;

  // False, and nothing shown, when the library has no such model. An unchanged request keeps the parts.
  bool SetModel(const std::string& mesh, const std::string& material);
  void Clear();

  [[nodiscard]] const std::string& mesh() const noexcept { return mesh_; }
  [[nodiscard]] const std::string& material() const noexcept { return material_; }

 private:
  std::string mesh_;
  std::string material_;
  engine::GameObject* shown_ = nullptr;
};

}  // namespace pinlock
