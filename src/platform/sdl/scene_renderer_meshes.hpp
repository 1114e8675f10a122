#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "platform/sdl/draw_tape.hpp"
#include "platform/sdl/mesh_geometry.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/scene_renderer_view.hpp"

namespace engine {
class Camera;
class GameObject;
class Mesh;
class ModelView;
class ParticleSystem;
class Transform;
class World;
}  // namespace engine

namespace platform {

// What the camera sees: every active MeshRenderer, shaded and in perspective with a soft silhouette and
// its symbol, and the particles among them, in one painter's order (layer by layer, farthest first).
class MeshPass {
 public:
  MeshPass(Painter& painter, SceneRenderer::Stats& stats);

  // What an item draws with: an item with an alike key draws the same pixels. Particles have none
  // (renderer null): they move every frame.
  struct DrawnMesh {
    const engine::MeshRenderer* renderer = nullptr;
    glm::mat4 world{1.0f};
    engine::Color color;
    engine::Color symbolColor;
    std::size_t symbol = 0;  // hash of the name
    int shape = 0;
    glm::vec3 size{0.0f};
    glm::vec3 center{0.0f};
    engine::MeshRenderer::HighContrastLook look{};  // as high contrast draws it now

    // The same mesh drawn the same, but for a placement too small to see (a transform easing into place
    // moves by ever smaller steps for many frames).
    [[nodiscard]] bool DrawsAlike(const DrawnMesh& other) const;
  };

  // Finds this frame's items and puts them in painter's order; then DrawItem queues one of them.
  void Prepare(const engine::World& world, const engine::Camera& camera, glm::vec2 pixels);
  void DrawItem(std::size_t index);
  // The meshes under a model view, in its rectangle on the target, from its own little camera. While the
  // painter records, a model view drawn exactly as last frame is taped from what it taped then.
  void DrawModelView(const engine::ModelView& modelView, glm::vec4 rect);
  // The camera's view is fitted to this shape: the canvas, or a capture's own size.
  void SetProjection(glm::vec2 shape) noexcept { projection_ = shape; }
  [[nodiscard]] std::size_t ItemCount() const noexcept { return items_.size(); }
  [[nodiscard]] const View& view() const noexcept { return view_; }
  // Per item, in painter's order: its key, and the screen box (x0, y0, x1, y1) it can draw in.
  [[nodiscard]] std::span<const DrawnMesh> Keys() const noexcept { return keys_; }
  [[nodiscard]] std::span<const glm::vec4> Bounds() const noexcept { return bounds_; }

 private:
  struct Item {
    int layer;
    float depth;
    int order;
    int kind;  // 0 mesh, 1 particle
    int owner;
    int index;
  };
  struct Triangle {
    float depth;
    int a, b, c;  // into the object's vertices (and those made by clipping)
  };
  struct ClipVertex {
    glm::vec2 point;
    SDL_Color color;
    float depth;
  };
  struct Face {
    glm::vec3 centre;
    glm::vec3 normal;
    float half;  // of the symbol, world units
  };

  // Everything a model view's picture follows from.
  struct ModelViewKey {
    struct Part {
      DrawnMesh drawn;
      const engine::Mesh* mesh = nullptr;
      int layer = 0;
    };
    glm::vec3 eye{0.0f};
    glm::vec3 target{0.0f};
    float fieldOfView = 0.0f;
    glm::vec4 rect{0.0f};
    glm::vec2 pixels{0.0f};
    bool hidden = false;
    engine::Color hiddenColor;
    std::vector<Part> parts;

    [[nodiscard]] bool Same(const ModelViewKey& other) const;
  };
  // What a model view taped last, and from what.
  struct ModelViewTake {
    const engine::ModelView* modelView = nullptr;
    ModelViewKey key;
    DrawTape tape;
    int meshes = 0;
    int triangles = 0;
    bool opaqueAfter = false;
    std::uint64_t frame = 0;  // last used
  };

  [[nodiscard]] View MakeView(const engine::Camera& camera) const;
  void FillModelViewKey(const engine::ModelView& modelView, glm::vec4 rect, ModelViewKey& key) const;
  void DrawModelMeshes(const engine::ModelView& modelView, glm::vec4 rect);
  [[nodiscard]] glm::vec4 ScreenBounds(const MeshGeometry& geometry, const glm::mat4& world) const;
  void DrawMesh(const engine::MeshRenderer& mr, const glm::mat4& m, const View& view);
  // True for a mesh that a model view shows in its rectangle instead.
  [[nodiscard]] bool InModelView(const engine::MeshRenderer& mr) const;
  void CollectModelMeshes(const engine::GameObject& object);
  // A mesh's matrix in the model view's own space: the UI element's canvas shift and scale stay out.
  static glm::mat4 RelativeMatrix(const engine::MeshRenderer& mr, const engine::Transform& root);
  void Clip(int a, int b, int c, int first, const View& view);
  [[nodiscard]] bool OffGuard(glm::vec2 p) const;
  // Leaves the outline on screen in hullPoints_; false when there is none.
  bool Silhouette(int first, std::size_t n);
  static Face SymbolFace(const engine::Mesh& mesh, const glm::mat4& m, const View& view);
  void DrawSymbol(const engine::MeshRenderer& mr, const engine::Mesh& mesh, const glm::mat4& m, const View& view);

  Painter& painter_;
  SceneRenderer::Stats& stats_;
  glm::vec2 pixels_{0.0f};
  glm::vec2 projection_;
  View view_;
  MeshGeometryCache meshes_;
  std::vector<engine::MeshRenderer*> meshRenderers_;
  std::vector<engine::ParticleSystem*> particleSystems_;
  std::vector<Item> items_;
  std::vector<engine::ModelView*> modelViews_;
  std::vector<const engine::MeshRenderer*> modelMeshes_;
  std::vector<Item> modelItems_;
  ModelViewKey modelKey_;
  std::vector<ModelViewTake> modelTakes_;
  std::uint64_t frame_ = 0;
  std::vector<DrawnMesh> keys_;
  std::vector<glm::vec4> bounds_;

  // Per-object scratch, kept between frames.
  std::vector<glm::vec3> worldPositions_;
  std::vector<glm::vec2> screen_;
  std::vector<float> depths_;
  std::vector<char> valid_;
  std::vector<char> used_;
  std::vector<Triangle> faces_;
  std::vector<ClipVertex> clipIn_;
  std::vector<ClipVertex> clipOut_;
  std::vector<int> candidates_;
  std::vector<int> hull_;
  std::vector<glm::vec2> hullPoints_;
  std::vector<int> contour_;
  std::set<std::string, std::less<>> unknownSymbols_;
};

}  // namespace platform
