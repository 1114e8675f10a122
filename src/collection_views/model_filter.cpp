/*
 * Turns a library model into scene objects and swaps the one that a ModelFilter shows. BuildModel
 * puts the parts under one root, so destroying the root removes the whole model. SetModel
 * remembers the names it built from to recognise a repeated request; Clear forgets the names
 * together with the object.
 */
#include "collection_views/model_filter.hpp"

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace pinlock {
namespace {

// Turns about z first, then x, then y, around fixed axes, since the rightmost factor acts first.
// The order matters: (90, 90, 0) sends the z axis to -y, while y before x would send it to +x.
glm::quat FromEulerDegrees(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace

engine::GameObject& BuildModel(engine::GameObject& parent, const Model& model, const ModelLibrary& library,
                               engine::Color main) {
  engine::GameObject& root = parent.CreateChild(model.name);
  for (const ModelPart& part : model.parts) {
    engine::GameObject& object = root.CreateChild(part.mesh.name);
    object.transform().localPosition = part.position;
    object.transform().localRotation = FromEulerDegrees(part.rotation);
    object.transform().localScale = part.scale;
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::make_shared<const engine::Mesh>(part.mesh);
    // Each part gets a Material object of its own, so recolouring one leaves the others alone.
    renderer.material =
        std::make_shared<engine::Material>(part.material.empty() ? main : library.Material(part.material));
  }
  return root;
}

bool ModelFilter::SetModel(const std::string& mesh, const std::string& material) {
  // After Clear both names are empty; without the shown_ test a request for two empty names would
  // count as already shown.
  if (shown_ != nullptr && mesh == mesh_ && material == material_) return true;
  Clear();
  const Model* model = m_library != nullptr ? m_library->Find(mesh) : nullptr;
  if (model == nullptr) return false;
  mesh_ = mesh;
  material_ = material;
  shown_ = &BuildModel(gameObject(), *model, *m_library, m_library->Material(material));
  return true;
}

void ModelFilter::Clear() {
  if (shown_ != nullptr && !shown_->IsDestroyed()) engine::World::Current().Destroy(*shown_);
  shown_ = nullptr;
  mesh_.clear();
  material_.clear();
}

}  // namespace pinlock
