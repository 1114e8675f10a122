#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/camera.hpp"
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

// A camera looking down at three trays of four pins, the small board the renderer tests draw. The pins come
// back line by line, each coloured by its cell, for a test to mark, move or tint.
inline std::vector<engine::MeshRenderer*> AddCameraOverPinTrays(engine::Scene& scene) {
  auto& camera = scene.CreateObject("camera");
  camera.transform().localPosition = {0, 10, -8};
  camera.transform().localRotation = glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
  camera.AddComponent<engine::Camera>();
  auto tray = std::make_shared<engine::Mesh>();
  tray->shape = engine::Mesh::Shape::Tray;
  tray->size = {6, 0.3f, 1.4f};
  auto pin = std::make_shared<engine::Mesh>();
  pin->shape = engine::Mesh::Shape::Cylinder;
  pin->size = {1, 0.4f, 1};
  std::vector<engine::MeshRenderer*> pins;
  for (int line = 0; line < 3; ++line) {
    auto& t = scene.CreateObject("tray");
    t.transform().localPosition = {0, 0, line * 1.7f};
    t.AddComponent<engine::MeshRenderer>().mesh = tray;
    for (int cell = 0; cell < 4; ++cell) {
      auto& p = scene.CreateObject("pin");
      p.transform().localPosition = {-2.25f + cell * 1.5f, 0.3f, line * 1.7f};
      auto& mr = p.AddComponent<engine::MeshRenderer>();
      mr.mesh = pin;
      mr.material = std::make_shared<engine::Material>(engine::Color{0.9f, 0.3f, 0.2f + 0.2f * cell, 1});
      pins.push_back(&mr);
    }
  }
  return pins;
}

}  // namespace testing_support
