#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene.hpp"

namespace testing_support {

// A plain shape of one colour at `position`, for a renderer to draw.
inline engine::MeshRenderer& AddMesh(engine::Scene& scene, engine::Mesh::Shape shape, glm::vec3 size,
                                     glm::vec3 position, engine::Color color) {
  auto& object = scene.CreateObject("mesh");
  object.transform().localPosition = position;
  auto& mr = object.AddComponent<engine::MeshRenderer>();
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->shape = shape;
  mesh->size = size;
  mr.mesh = mesh;
  mr.material = std::make_shared<engine::Material>(color);
  return mr;
}

}  // namespace testing_support
