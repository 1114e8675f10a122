/*
 * Builds the library of models and material colours from JSON and answers lookups by name. Load
 * reads the materials first, then each model part by part, and adds a model only once its parts
 * have passed. Placement fields that are left out get neutral defaults. Find reports a missing
 * model with nullptr, while Material falls back to white.
 */
#include "collection/model_library.hpp"

#include "persistence/data_folder.hpp"

namespace pinlock {
namespace {

glm::vec3 Vec3Or(const DataField& object, const char* name, glm::vec3 fallback) {
  return object.Has(name) ? object[name].Vec3() : fallback;
}

engine::Mesh::Shape ShapeOf(const DataField& field) {
  const std::string name = field.Name();
  if (name == "box") return engine::Mesh::Shape::Box;
  if (name == "cylinder") return engine::Mesh::Shape::Cylinder;
  if (name == "sphere") return engine::Mesh::Shape::Sphere;
  field.Fail("\"" + name + "\" is not a model shape (box, cylinder, sphere)");
}

}  // namespace

ModelLibrary ModelLibrary::LoadGameData() { return Load(AssetsFolder() / "models.json"); }

ModelLibrary ModelLibrary::Load(const std::filesystem::path& path) {
  const DataFile file = DataFile::Read(path, kMaxFileBytes);
  const DataField root = file.root();
  ModelLibrary library;
  // Materials must be in before the models, since a part's material name is checked against them
  // below.
  for (const auto& [name, colour] : root["materials"].Members(kMaxMaterials))
    library.AddMaterial(name, colour.Colour());
  for (const auto& [name, parts] : root["models"].Members(kMaxModels)) {
    Model model{name, {}};
    for (const DataField& p : parts.Items(kMaxPartsPerModel)) {
      ModelPart part;
      part.mesh.shape = ShapeOf(p["shape"]);
      part.mesh.size = p["size"].Vec3();
      if (part.mesh.size.x <= 0.0f || part.mesh.size.y <= 0.0f || part.mesh.size.z <= 0.0f) {
        p["size"].Fail("every size must be above 0");
      }
      // The index is the number of parts already stored, so the first two parts of a model "owl"
      // become owl#0 and owl#1.
      part.mesh.name = name + "#" + std::to_string(model.parts.size());
      part.position = Vec3Or(p, "position", glm::vec3(0.0f));
      part.rotation = Vec3Or(p, "rotation", glm::vec3(0.0f));
      part.scale = Vec3Or(p, "scale", glm::vec3(1.0f));
      if (p.Has("material")) {
        part.material = p["material"].Name();
        if (!library.HasMaterial(part.material)) p["material"].Fail("\"" + part.material + "\" is not a material");
      }
      model.parts.push_back(std::move(part));
    }
    library.Add(std::move(model));
  }
  return library;
}

// The pointer leads into models_; adding another model of the same name overwrites what it points
// at.
const Model* ModelLibrary::Find(const std::string& name) const {
  const auto it = models_.find(name);
  return it == models_.end() ? nullptr : &it->second;
}

engine::Color ModelLibrary::Material(const std::string& name) const {
  const auto it = materials_.find(name);
  return it == materials_.end() ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : it->second;
}

}  // namespace pinlock
