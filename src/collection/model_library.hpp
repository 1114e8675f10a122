#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/render/mesh.hpp"
#include "persistence/data_file.hpp"

namespace pinlock {

// One shape of a model, placed in the model's own space (y up, the front towards -z).
struct ModelPart {
  engine::Mesh mesh;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees: pitch, yaw, roll
  glm::vec3 scale{1.0f};
  // A material of the library; empty: the material its holder gives (a hat's own).
  std::string material;
};

struct Model {
  std::string name;
  std::vector<ModelPart> parts;
};

// The character, hat and animal models made of the renderer's shapes, and their materials
// (data/models.json). Catalogue entries name their mesh and material here.
class ModelLibrary {
 public:
  static constexpr DataLimit kMaxFileBytes{1024 * 1024, "ModelLibrary::kMaxFileBytes"};
  static constexpr DataLimit kMaxModels{256, "ModelLibrary::kMaxModels"};
  // Each part is one of the renderer's shapes, so this bounds the vertices of a model.
  static constexpr DataLimit kMaxPartsPerModel{64, "ModelLibrary::kMaxPartsPerModel"};
  static constexpr DataLimit kMaxMaterials{256, "ModelLibrary::kMaxMaterials"};

  // DataFileError when the file is missing, not JSON, or has a bad shape, size or material.
  [[nodiscard]] static ModelLibrary Load(const std::filesystem::path& file);
  [[nodiscard]] static ModelLibrary LoadGameData();

  // nullptr when there is no such model.
  [[nodiscard]] const Model* Find(const std::string& name) const;
  [[nodiscard]] bool HasMaterial(const std::string& name) const { return materials_.contains(name); }
  // The colour of a material; white for an unknown name.
  [[nodiscard]] engine::Color Material(const std::string& name) const;

  void Add(Model model) { models_[model.name] = std::move(model); }
  void AddMaterial(std::string name, engine::Color color) { materials_[std::move(name)] = color; }

 private:
  std::map<std::string, Model> models_;
  std::map<std::string, engine::Color> materials_;
};

}  // namespace pinlock
