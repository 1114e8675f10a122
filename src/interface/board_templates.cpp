/*
 * Turns design data into things the scene can show: mesh specs become shared mesh assets, and the
 * template functions return closures that make a new object from them when called with a scene.
 * The closures hold their own copies of what they need, so they stay valid after the design data
 * is gone. Objects from one template share the mesh but not the material. Pins get their look in
 * one function, used for a new body and for repainting an existing one.
 */
#include "interface/board_templates.hpp"

#include <memory>

#include "board/feedback_setup.hpp"
#include "board/pin.hpp"
#include "board/pin_trigger.hpp"
#include "engine/game_object.hpp"
#include "engine/render/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/ui/model_view.hpp"

namespace pinlock {
namespace {

// The mesh is shared through its pointer, but the material is new on each call, so recolouring one
// object leaves the others made from the same asset as they are.
engine::MeshRenderer& AddMesh(engine::GameObject& holder, const MeshAsset& asset) {
  auto& renderer = holder.AddComponent<engine::MeshRenderer>();
  renderer.mesh = asset.mesh;
  renderer.material = std::make_shared<engine::Material>(asset.color);
  renderer.sortingLayer = asset.sortingLayer;
  return renderer;
}

// Dark marks on light pins, light marks on dark ones, so the symbol reads on every colour.
engine::Color SymbolColorOn(const engine::Color& c) {
  // Green weighs most and blue least: pure yellow gives 0.2126 + 0.7152 = 0.9278 and gets the dark
  // mark, pure blue gives 0.0722 and gets the white one. Exactly 0.5 counts as dark.
  const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  return luminance > 0.5f ? engine::Color{0.08f, 0.08f, 0.1f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace

// Moves `holder` itself to the body's pivot, so pass a child made for the body and not the pin's
// root.
engine::MeshRenderer& AddPinBody(engine::GameObject& holder, const MeshAsset& body, const PinKind& kind) {
  holder.transform().localPosition = body.pivot;
  auto& renderer = AddMesh(holder, body);
  PaintPin(renderer, kind);
  return renderer;
}

void PaintPin(engine::MeshRenderer& renderer, const PinKind& kind) {
  // An existing material is changed in place, so anything else that shares it changes colour too.
  if (renderer.material == nullptr) renderer.material = std::make_shared<engine::Material>(kind.color);
  renderer.material->SetColor(engine::Material::kMainColor, kind.color);
  renderer.symbol = kind.symbol;
  renderer.symbolColor = SymbolColorOn(kind.color);
  renderer.highContrast = engine::MeshRenderer::HighContrastLook::outlined;
}

void AddMarkPicture(engine::GameObject& holder, CellState state) {
  auto& camera = holder.AddComponent<engine::ModelView>();
  camera.eye = {0.0f, 3.0f, -0.001f};
  camera.target = {0.0f, 0.0f, 0.0f};
  camera.fieldOfView = 13.0f;  // the mark and its rim
  static const FeedbackDesign::Indicators kMarks;
  // Any state other than ok and notInPlace gets the ko look.
  const FeedbackDesign::IndicatorLook& look = state == CellState::ok           ? kMarks.ok
                                              : state == CellState::notInPlace ? kMarks.notInPlace
                                                                               : kMarks.ko;
  AddIndicatorMark(holder.CreateChild("Disc"), look);
}

MeshAsset ToMeshAsset(const MeshSpec& shapeDesc) {
  return {std::make_shared<const engine::Mesh>(shapeDesc.mesh), shapeDesc.pivot, shapeDesc.color, shapeDesc.layer};
}

std::vector<ObjectTemplate> PinTemplates(const DesignData& design) {
  std::vector<ObjectTemplate> templates;
  // Converted once, before the loop, so that the pins of all kinds share one mesh.
  const MeshAsset body = ToMeshAsset(design.pinMesh);
  for (const PinKind& kind : design.pins) {
    templates.push_back([kind, body](engine::Scene& scene) -> engine::GameObject& {
      engine::GameObject& object = scene.CreateObject("Pin " + kind.name);
      object.AddComponent<Pin>().m_id = kind.id;
      AddPinBody(object.CreateChild("Body"), body, kind);
      return object;
    });
  }
  return templates;
}

ObjectTemplate TriggerTemplate(const DesignData& design) {
  const MeshAsset socket = ToMeshAsset(design.offered.socket);
  const glm::vec3 size = design.offered.colliderSize;
  return [socket, size](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& object = scene.CreateObject("Trigger");
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.size = size;
    // Raised by half its height, so the box stands on the object's origin: a height of 2 covers y
    // from 0 to 2.
    collider.center = {0.0f, size.y * 0.5f, 0.0f};
    object.AddComponent<PinTrigger>();
    engine::GameObject& base = object.CreateChild("Socket");
    base.transform().localPosition = socket.pivot;
    AddMesh(base, socket);
    return object;
  };
}

ObjectTemplate LineTemplate(const DesignData& design) {
  std::vector<LineRenderer::Entry> entries;
  for (const SizedMesh& m : design.lineMeshes) entries.push_back({m.size, ToMeshAsset(m.mesh)});
  const MeshAsset socket = ToMeshAsset(design.board.socket);
  return [entries, socket](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& object = scene.CreateObject("Line");
    engine::GameObject& mesh = object.CreateChild("Tray");
    auto& line = object.AddComponent<LineRenderer>();
    line.m_entries = entries;
    // The tray's renderer gets no mesh here; the line receives a pointer to it together with the
    // sized meshes.
    line.m_meshFilter = &mesh.AddComponent<engine::MeshRenderer>();
    line.m_socket = socket;
    return object;
  };
}

}  // namespace pinlock
