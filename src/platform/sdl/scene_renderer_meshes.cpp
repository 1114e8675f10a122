/*
 * Draws meshes and particles as flat triangles, from far to near: order alone decides what covers
 * what. Prepare builds the view, the sorted items_ and, index for index, keys_ and bounds_, after
 * which DrawItem draws one entry. DrawMesh projects and shades the vertices, culls, clips and
 * sorts the faces, queues them on the painter and finishes with the soft outline and the symbol.
 * DrawModelView goes through the same DrawMesh with a view and list of its own, and replays a kept
 * tape while its key is unchanged; it relies on the target size and frame number that Prepare set.
 * The vertex, face and hull buffers are shared scratch that hold one mesh at a time.
 */
#include "platform/sdl/scene_renderer_meshes.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <span>
#include <string>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/transform.hpp"
#include "engine/ui/high_contrast.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/world.hpp"
#include "platform/render_target.hpp"
#include "platform/sdl/scene_renderer_effects.hpp"
#include "platform/sdl/symbols.hpp"

namespace platform {
namespace {

using HighContrastLook = engine::MeshRenderer::HighContrastLook;

// A mesh's own look counts only while high contrast is on. The result is part of the keys, so
// switching the mode makes meshes with a special look count as changed.
HighContrastLook LookNow(const engine::MeshRenderer& mr) {
  return engine::HighContrast() ? mr.highContrast : HighContrastLook::same;
}

// A mark's face lightened until black beside it reads at 7:1, with a margin for the shading.
engine::Color Lightened(engine::Color c) {
  constexpr engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
  constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
  // Each step goes a tenth of the remaining way to white, so a channel at 0 becomes 0.1, then
  // 0.19. The step limit ends the loop whatever the ratio does, and alpha is left as it was.
  for (int step = 0; step < 20 && engine::ContrastRatio(c.WithAlpha(1.0f), kBlack) < 14.0; ++step) {
    c = engine::Lerp(c, kWhite.WithAlpha(c.a), 0.1f);
  }
  return c;
}

// Each of the outline's two bands: 2.5 pixels of a 720 by 1280 canvas.
float OutlineWidth(glm::vec2 pixels) { return std::max(1.5f, pixels.y * (2.5f / 1280.0f)); }

using engine::Color;
constexpr float kPi = std::numbers::pi_v<float>;

// The sun, and a sky/ground ambient: tops read brightest, faces towards the player a little darker, the
// right-hand sides darkest.
constexpr float kSkyAmbient = 0.60f;
constexpr float kGroundAmbient = 0.40f;
constexpr float kDiffuse = 0.50f;
constexpr float kSpecular = 0.22f;
constexpr float kShininess = 28.0f;
constexpr float kRim = 0.10f;

// Stands for "may be anywhere": given to particles and to meshes whose box cannot be projected
// whole.
constexpr glm::vec4 kWholeScreen{-1e30f, -1e30f, 1e30f, 1e30f};

// Both directions have to be of unit length, or the cosines below leave their range.
Color Shade(const Color& base, glm::vec3 normal, glm::vec3 toEye) {
  const float ndl = std::max(0.0f, glm::dot(normal, kSceneLight));
  // Blends by how far the normal points up: 0.60 for a top, 0.50 for an upright side, 0.40 for an
  // underside.
  const float ambient = kGroundAmbient + (kSkyAmbient - kGroundAmbient) * (0.5f + 0.5f * normal.y);
  const float light = ambient + kDiffuse * ndl;
  const glm::vec3 half = glm::normalize(kSceneLight + toEye);
  // Faces turned away from the light get no highlight, even where the half vector would still give
  // one.
  const float specular = ndl > 0.0f ? kSpecular * std::pow(std::max(0.0f, glm::dot(normal, half)), kShininess) : 0.0f;
  // Zero where the surface faces the eye and 0.10 where it is seen edge-on; the cube keeps it near
  // the rim, with only 0.0125 at a cosine of 0.5.
  const float rim = kRim * std::pow(1.0f - std::clamp(glm::dot(normal, toEye), 0.0f, 1.0f), 3.0f);
  // The same amount is added to each channel, so highlights tend to white rather than to the base
  // colour. Sums may pass 1.
  const float add = specular + rim;
  return {base.r * light + add, base.g * light + add, base.b * light + add, base.a};
}

SDL_Color MixColor(SDL_Color x, SDL_Color y, float t) {
  // The difference is taken as an int, so a falling channel does not wrap: 200 to 100 at t = 0.25
  // gives 175. t has to lie between 0 and 1 for the result to fit a byte.
  auto mix = [t](Uint8 u, Uint8 v) { return static_cast<Uint8>(std::lround(u + (v - u) * t)); };
  return SDL_Color{mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

}  // namespace

MeshPass::MeshPass(Painter& painter, SceneRenderer::Stats& stats)
    : painter_(painter), stats_(stats), projection_(kCanvasSize) {}

// The matrix takes its shape from projection_ while the viewport spans pixels_, so the two can
// differ. The camera looks along its own +z.
View MeshPass::MakeView(const engine::Camera& camera) const {
  View v;
  v.view = camera.ViewMatrix();
  v.viewProjection = camera.ProjectionMatrix(projection_) * v.view;
  v.eye = camera.transform().position();
  const glm::quat r = camera.transform().rotation();
  v.right = r * glm::vec3(1, 0, 0);
  v.up = r * glm::vec3(0, 1, 0);
  v.forward = r * glm::vec3(0, 0, 1);
  v.nearClip = camera.nearClip;
  v.pixels = pixels_;
  v.viewport = {0.0f, 0.0f, pixels_.x, pixels_.y};
  return v;
}

// Starts at the parent, so a renderer on the model view's own object does not count as inside it.
// It reads modelViews_, which Prepare therefore fills before it asks.
bool MeshPass::InModelView(const engine::MeshRenderer& mr) const {
  if (modelViews_.empty()) return false;
  for (const engine::Transform* t = mr.transform().parent(); t != nullptr; t = t->parent()) {
    for (const engine::ModelView* mv : modelViews_) {
      if (&mv->transform() == t) return true;
    }
  }
  return false;
}

void MeshPass::Prepare(const engine::World& world, const engine::Camera& camera, glm::vec2 pixels) {
  pixels_ = pixels;
  view_ = MakeView(camera);
  const View& view = view_;
  // A model view not drawn last frame may be gone: what it taped is let go.
  ++frame_;
  // frame_ has already moved on: in frame 10 a take used in frame 9 stays and one from frame 8
  // goes. Takes are found by the model view's address, so an old one must not linger.
  std::erase_if(modelTakes_, [this](const ModelViewTake& t) { return t.frame + 1 < frame_; });
  world.FindObjectsOfType(meshRenderers_);
  world.FindObjectsOfType(particleSystems_);
  world.FindObjectsOfType(modelViews_);
  items_.clear();
  int order = 0;
  for (std::size_t i = 0; i < meshRenderers_.size(); ++i) {
    const engine::MeshRenderer* mr = meshRenderers_[i];
    if (!mr->isActiveAndEnabled() || mr->mesh == nullptr || InModelView(*mr)) continue;
    const glm::mat4 m = mr->transform().WorldMatrix();
    const glm::vec3 centre = glm::vec3(m * glm::vec4(mr->mesh->center, 1.0f));
    // Distance along the viewing direction, not to the eye, and measured at the mesh's centre: one
    // number places the whole object in the order.
    const float depth = glm::dot(centre - view.eye, view.forward);
    items_.push_back(Item{mr->sortingLayer, depth, order++, 0, static_cast<int>(i), 0});
  }
  for (std::size_t s = 0; s < particleSystems_.size(); ++s) {
    const engine::ParticleSystem* ps = particleSystems_[s];
    if (!ps->isActiveAndEnabled()) continue;
    const auto& particles = ps->particles();
    for (std::size_t p = 0; p < particles.size(); ++p) {
      const float depth = glm::dot(particles[p].position - view.eye, view.forward);
      // Particles sit in layer 0 and are sorted by depth among the meshes of that layer.
      items_.push_back(Item{0, depth, order++, 1, static_cast<int>(s), static_cast<int>(p)});
    }
  }
  // Painter's order: layer by layer, farthest first; equal depths keep creation order.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    // The running order number settles ties, which std::sort alone would leave open, so objects at
    // equal depth do not swap places between frames.
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  // What each item draws with, and where on screen it can reach.
  keys_.clear();
  // Filled after the sort, because entry i of keys_ and bounds_ belongs to entry i of items_.
  bounds_.clear();
  for (const Item& item : items_) {
    if (item.kind != 0) {
      // A key without a renderer never counts as alike, not even to itself.
      keys_.push_back(DrawnMesh{});  // particles move every frame
      bounds_.push_back(kWholeScreen);
      continue;
    }
    const engine::MeshRenderer& mr = *meshRenderers_[static_cast<std::size_t>(item.owner)];
    const engine::Mesh& mesh = *mr.mesh;
    const glm::mat4 m = mr.transform().WorldMatrix();
    // The symbol goes in as a hash, which spares copying the string each frame.
    keys_.push_back(DrawnMesh{&mr, m, mr.material != nullptr ? mr.material->color() : Color{}, mr.symbolColor,
                              std::hash<std::string>{}(mr.symbol), static_cast<int>(mesh.shape), mesh.size, mesh.center,
                              LookNow(mr)});
    glm::vec4 bounds = ScreenBounds(meshes_.Get(mesh), m);
    // Two bands lie outside the silhouette, so the box grows by twice the band width on each side:
    // 5 pixels on a target 1280 high.
    if (keys_.back().look == HighContrastLook::outlined)
      bounds += glm::vec4(-1.0f, -1.0f, 1.0f, 1.0f) * 2.0f * OutlineWidth(pixels_);
    bounds_.push_back(bounds);
  }
}

// Projects the eight corners of the mesh's local box; while all of them are in front of the
// camera, whatever is inside the box lands between them. One corner that fails makes the result
// useless, hence the whole screen.
glm::vec4 MeshPass::ScreenBounds(const MeshGeometry& g, const glm::mat4& m) const {
  glm::vec2 lo(1e30f);
  glm::vec2 hi(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the number picks one axis: corner 5 (binary 101) is highest x, lowest y, highest
    // z.
    const glm::vec3 local{(corner & 1) != 0 ? g.highest.x : g.lowest.x, (corner & 2) != 0 ? g.highest.y : g.lowest.y,
                          (corner & 4) != 0 ? g.highest.z : g.lowest.z};
    glm::vec2 screen;
    float depth = 0.0f;
    if (!view_.Project(glm::vec3(m * glm::vec4(local, 1.0f)), screen, depth)) return kWholeScreen;
    lo = glm::min(lo, screen);
    hi = glm::max(hi, screen);
  }
  // The soft edge reaches a pixel beyond the outline; one more for rounding.
  return {lo.x - 2.0f, lo.y - 2.0f, hi.x + 2.0f, hi.y + 2.0f};
}

bool MeshPass::DrawnMesh::DrawsAlike(const DrawnMesh& other) const {
  // Everything but the matrix has to match exactly.
  if (renderer == nullptr || renderer != other.renderer || color != other.color || symbolColor != other.symbolColor ||
      symbol != other.symbol || shape != other.shape || size != other.size || center != other.center ||
      look != other.look) {
    return false;
  }
  // A thousandth of a world unit is under a tenth of a canvas pixel on the board.
  constexpr float kTolerance = 1e-3f;
  for (int c = 0; c < 4; ++c) {
    // Compares all sixteen entries, so turning and scaling count as well as moving.
    const glm::vec4 d = glm::abs(world[c] - other.world[c]);
    if (d.x > kTolerance || d.y > kTolerance || d.z > kTolerance || d.w > kTolerance) return false;
  }
  return true;
}

// i is a place in the sorted list of the last Prepare. Items refer to their owners by index, so
// meshes and particles have to stay as they were found until the frame is drawn.
void MeshPass::DrawItem(std::size_t i) {
  const Item& item = items_[i];
  if (item.kind == 0) {
    const engine::MeshRenderer& mr = *meshRenderers_[static_cast<std::size_t>(item.owner)];
    DrawMesh(mr, mr.transform().WorldMatrix(), view_);
    return;
  }
  const engine::ParticleSystem& ps = *particleSystems_[static_cast<std::size_t>(item.owner)];
  if (DrawParticle(painter_, ps, ps.particles()[static_cast<std::size_t>(item.index)], view_)) {
    // A flake is two triangles.
    stats_.triangles += 2;
    ++stats_.particles;
  }
}

void MeshPass::DrawMesh(const engine::MeshRenderer& mr, const glm::mat4& m, const View& view) {
  // A flat view overrides the material, and a mesh without a material gets the default colour.
  Color base = view.flat ? view.flatColor : mr.material != nullptr ? mr.material->color() : Color{};
  if (base.a <= 0.0f) return;
  if (!view.flat && LookNow(mr) == HighContrastLook::lightened) base = Lightened(base);
  const MeshGeometry& g = meshes_.Get(*mr.mesh);
  const glm::mat3 linear(m);
  const float det = glm::determinant(linear);
  // Has to come before the inverse below, which divides by the determinant.
  if (std::abs(det) < 1e-12f) return;  // scaled to nothing (an indicator before its pop)
  // The inverse transpose keeps normals at right angles to their faces under uneven scaling, where
  // the plain matrix would tilt them.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const float handedness = det < 0.0f ? -1.0f : 1.0f;

  const std::size_t n = g.positions.size();
  worldPositions_.resize(n);
  screen_.resize(n);
  depths_.resize(n);
  valid_.resize(n);
  // One view direction per object: vertices that share a normal share a colour, so flat faces are filled
  // in one colour, which software rasterisers do several times faster than a blend.
  const glm::vec3 toEye = glm::normalize(view.eye - glm::vec3(m * glm::vec4(mr.mesh->center, 1.0f)));
  // Vertex i of the mesh is vertex first + i of the painter. Every vertex is added, even one that
  // cannot be projected, so that this holds; Clip reads colours back through it.
  const int first = painter_.VertexCount();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3 w = glm::vec3(m * glm::vec4(g.positions[i], 1.0f));
    worldPositions_[i] = w;
    valid_[i] = view.Project(w, screen_[i], depths_[i]) ? 1 : 0;
    const glm::vec3 normal = glm::normalize(normalMatrix * g.normals[i]) * handedness;
    painter_.AddVertex(screen_[i], ToSdl(view.flat ? base : Shade(base, normal, toEye)));
  }
  faces_.clear();
  for (std::size_t t = 0; t + 2 < g.triangles.size(); t += 3) {
    const int a = g.triangles[t];
    const int b = g.triangles[t + 1];
    const int c = g.triangles[t + 2];
    const glm::vec3 wa = worldPositions_[a];
    // A mirroring scale reverses the winding of every triangle; the sign turns the face normal
    // outward again so that the test below drops the right faces.
    const glm::vec3 faceNormal = glm::cross(worldPositions_[b] - wa, worldPositions_[c] - wa) * handedness;
    // The eye lies behind this face's plane, so the face is seen from the back; two-sided meshes
    // keep it.
    if (glm::dot(faceNormal, view.eye - wa) <= 0.0f && !g.twoSided) continue;
    if (valid_[a] && valid_[b] && valid_[c] && !OffGuard(screen_[a]) && !OffGuard(screen_[b]) &&
        !OffGuard(screen_[c])) {
      // Triangles wholly in front of the camera and near the screen use the shared vertices as
      // they are, sorted by the mean depth of their corners.
      faces_.push_back(Triangle{(depths_[a] + depths_[b] + depths_[c]) / 3.0f, a, b, c});
    } else if (valid_[a] || valid_[b] || valid_[c]) {
      // Reached with at least one usable corner; a triangle with none is dropped.
      Clip(a, b, c, first, view);
    }
  }
  if (faces_.empty()) return;
  std::sort(faces_.begin(), faces_.end(), [](const Triangle& x, const Triangle& y) {
    // Equal depths fall back on vertex indices, so the order is the same from frame to frame.
    if (x.depth != y.depth) return x.depth > y.depth;
    return x.a != y.a ? x.a < y.a : x.b < y.b;
  });
  // Sized only now because Clip may have appended vertices. The marks tell Silhouette which ones
  // belong to a drawn face.
  used_.assign(screen_.size(), 0);
  // The faces cover what lies behind them; only the soft edge and the symbol blend.
  painter_.SetOpaque(ToSdl(base).a == 255);
  for (const Triangle& f : faces_) {
    used_[static_cast<std::size_t>(f.a)] = used_[static_cast<std::size_t>(f.b)] = used_[static_cast<std::size_t>(f.c)] =
        1;
    painter_.AddTriangle(first + f.a, first + f.b, first + f.c);
  }
  painter_.SetOpaque(false);
  stats_.triangles += static_cast<int>(faces_.size());
  ++stats_.meshes;
  // Silhouette stands first in the condition because it also queues the soft edge, which every
  // look needs, and it leaves the outline in hullPoints_ for the bands.
  if (Silhouette(first, screen_.size()) && LookNow(mr) == HighContrastLook::outlined && !view.flat) {
    // Black round the pin, then white: it stands apart from a dark socket and from a light tray alike.
    const float width = OutlineWidth(pixels_);
    const float sign = Painter::OutwardSign(hullPoints_);
    // On a target 1280 high the black band runs from 0 to 2.5 pixels outside the outline and the
    // white one from 2.5 to 5.
    painter_.Band(hullPoints_, 0.0f, width, SDL_Color{0, 0, 0, 255}, sign);
    painter_.Band(hullPoints_, width, 2.0f * width, SDL_Color{255, 255, 255, 255}, sign);
  }
  // Comes after the bands, since DrawSymbol reuses hullPoints_ for its own points.
  if (!mr.symbol.empty() && !view.flat) DrawSymbol(mr, *mr.mesh, m, view);
}

void MeshPass::DrawModelView(const engine::ModelView& mv, glm::vec4 rect) {
  modelMeshes_.clear();
  CollectModelMeshes(mv.gameObject());
  // The model view's triangles make batches of their own, so that what it tapes can stand for it.
  painter_.Settle();
  DrawTape* tape = painter_.recording();
  // With no tape being recorded there is nothing to keep, so the meshes are drawn directly.
  if (tape == nullptr) {
    DrawModelMeshes(mv, rect);
    painter_.Settle();
    return;
  }
  FillModelViewKey(mv, rect, modelKey_);
  auto take = std::find_if(modelTakes_.begin(), modelTakes_.end(),
                           [&mv](const ModelViewTake& t) { return t.modelView == &mv; });
  // Nothing changed: the kept commands are added to the tape, and the painter's opaque state and
  // the counts are brought to where a real drawing would have left them.
  if (take != modelTakes_.end() && take->key.Same(modelKey_)) {
    tape->Append(take->tape);
    painter_.SetOpaque(take->opaqueAfter);
    stats_.meshes += take->meshes;
    stats_.triangles += take->triangles;
    // Marks the take as used in this frame; without it Prepare would soon drop it.
    take->frame = frame_;
    return;
  }
  if (take == modelTakes_.end()) take = modelTakes_.insert(modelTakes_.end(), ModelViewTake{&mv});
  // Commands from here on belong to this model view alone, because Settle has closed the batch
  // before it.
  const std::size_t firstCommand = tape->CommandCount();
  // The counts before drawing; their difference afterwards is what a replay has to add.
  const int meshes = stats_.meshes;
  const int triangles = stats_.triangles;
  DrawModelMeshes(mv, rect);
  painter_.Settle();
  take->tape.CopyTail(*tape, firstCommand);
  // The swap hands the old key's storage to modelKey_, so the next key can be filled without a new
  // allocation.
  std::swap(take->key, modelKey_);
  take->meshes = stats_.meshes - meshes;
  take->triangles = stats_.triangles - triangles;
  take->opaqueAfter = painter_.opaque();
  take->frame = frame_;
}

void MeshPass::FillModelViewKey(const engine::ModelView& mv, glm::vec4 rect, ModelViewKey& key) const {
  key.eye = mv.eye;
  key.target = mv.target;
  key.fieldOfView = mv.fieldOfView;
  key.rect = rect;
  key.pixels = pixels_;
  key.hidden = mv.hidden;
  key.hiddenColor = mv.hiddenColor;
  key.parts.clear();
  // Works on the list CollectModelMeshes has just gathered, so that call has to come first.
  for (const engine::MeshRenderer* mr : modelMeshes_) {
    const engine::Mesh& mesh = *mr->mesh;
    // Matrices are relative to the model view, so moving the view itself changes only the
    // rectangle in the key, not the parts.
    key.parts.push_back(
        {DrawnMesh{mr, RelativeMatrix(*mr, mv.transform()), mr->material != nullptr ? mr->material->color() : Color{},
                   mr->symbolColor, std::hash<std::string>{}(mr->symbol), static_cast<int>(mesh.shape), mesh.size,
                   mesh.center, LookNow(*mr)},
         &mesh, mr->sortingLayer});
  }
}

// Compares exactly, without the tolerance of DrawsAlike. Parts are compared by position, so a
// changed order of siblings counts as a change; that order settles ties of depth.
bool MeshPass::ModelViewKey::Same(const ModelViewKey& other) const {
  if (eye != other.eye || target != other.target || fieldOfView != other.fieldOfView || rect != other.rect ||
      pixels != other.pixels || hidden != other.hidden || hiddenColor != other.hiddenColor ||
      parts.size() != other.parts.size()) {
    return false;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const DrawnMesh& a = parts[i].drawn;
    const DrawnMesh& b = other.parts[i].drawn;
    if (parts[i].mesh != other.parts[i].mesh || parts[i].layer != other.parts[i].layer || a.renderer != b.renderer ||
        a.world != b.world || a.color != b.color || a.symbolColor != b.symbolColor || a.symbol != b.symbol ||
        a.shape != b.shape || a.size != b.size || a.center != b.center || a.look != b.look) {
      return false;
    }
  }
  return true;
}

void MeshPass::DrawModelMeshes(const engine::ModelView& mv, glm::vec4 rect) {
  View v;
  // Eye and target are in the model view's own space, the same space as the matrices from
  // RelativeMatrix.
  v.view = glm::lookAtLH(mv.eye, mv.target, glm::vec3(0.0f, 1.0f, 0.0f));
  // The picture has the rectangle's shape; its height must not be zero, which DrawNode checks
  // before calling.
  v.viewProjection = glm::perspectiveLH_NO(glm::radians(mv.fieldOfView), rect.z / rect.w, 0.05f, 500.0f) * v.view;
  v.eye = mv.eye;
  // The view matrix turns world into camera; for a pure rotation the transpose is the inverse, so
  // its columns are the camera's axes in the model's space.
  const glm::mat3 axes = glm::transpose(glm::mat3(v.view));
  v.right = axes[0];
  v.up = axes[1];
  v.forward = axes[2];
  v.nearClip = 0.05f;
  v.pixels = pixels_;
  v.viewport = rect;
  // A hidden model is drawn in one colour, and DrawMesh then leaves out shading, outline bands and
  // symbol, so only its shape shows.
  v.flat = mv.hidden;
  v.flatColor = mv.hiddenColor;
  // Its own list: the frame's items stay as the kept layer last saw them.
  modelItems_.clear();
  for (std::size_t i = 0; i < modelMeshes_.size(); ++i) {
    const glm::mat4 m = RelativeMatrix(*modelMeshes_[i], mv.transform());
    const glm::vec3 centre = glm::vec3(m * glm::vec4(modelMeshes_[i]->mesh->center, 1.0f));
    const float depth = glm::dot(centre - v.eye, v.forward);
    // The index in the gathered list serves both as the tie-breaker and as the way back to the
    // renderer.
    modelItems_.push_back(Item{modelMeshes_[i]->sortingLayer, depth, static_cast<int>(i), 0, static_cast<int>(i), 0});
  }
  // The same order as in Prepare: by layer, then farthest first.
  std::sort(modelItems_.begin(), modelItems_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  for (const Item& item : modelItems_) {
    const engine::MeshRenderer& mr = *modelMeshes_[static_cast<std::size_t>(item.owner)];
    DrawMesh(mr, RelativeMatrix(mr, mv.transform()), v);
  }
}

// Gathers depth first and only appends, so the caller has to clear the list. The starting object's
// own renderer is not looked at.
void MeshPass::CollectModelMeshes(const engine::GameObject& object) {
  for (const engine::Transform* child : object.transform().children()) {
    const engine::GameObject& o = child->gameObject();
    // An inactive object takes its whole subtree out, while a disabled renderer below loses only
    // its own mesh.
    if (!o.activeSelf()) continue;
    if (const auto* mr = o.GetComponent<engine::MeshRenderer>();
        mr != nullptr && mr->enabled() && !mr->IsDestroyed() && mr->mesh != nullptr) {
      modelMeshes_.push_back(mr);
    }
    CollectModelMeshes(o);
  }
}

// Multiplies local matrices from the renderer upwards and stops before root, whose own placement
// is left out: a part at x = 2 under a parent at x = 3 ends at 5. If root is not above it, the
// walk runs to the top of the tree.
glm::mat4 MeshPass::RelativeMatrix(const engine::MeshRenderer& mr, const engine::Transform& root) {
  glm::mat4 m(1.0f);
  for (const engine::Transform* t = &mr.transform(); t != nullptr && t != &root; t = t->parent()) {
    m = t->LocalMatrix() * m;
  }
  return m;
}

// A triangle that crosses the near plane or reaches far off screen: the part in front of the camera and
// near the screen, as a fan of new vertices. A floor that runs under the camera stays drawn to the bottom
// edge, and no rasteriser sees coordinates far out of range.
void MeshPass::Clip(int a, int b, int c, int first, const View& view) {
  // A hair beyond the near plane, so that points cut exactly at the limit still project despite
  // rounding.
  const float limit = view.nearClip * 1.001f;
  clipIn_.clear();
  const int corners[3] = {a, b, c};
  for (int k = 0; k < 3; ++k) {
    const auto p = static_cast<std::size_t>(corners[k]);
    const auto q = static_cast<std::size_t>(corners[(k + 1) % 3]);
    const bool pIn = depths_[p] >= limit;
    const bool qIn = depths_[q] >= limit;
    // The colour was already worked out when DrawMesh added the vertex, so it is read back from
    // the painter.
    if (pIn) clipIn_.push_back(ClipVertex{screen_[p], painter_.Vertex(first + static_cast<int>(p)).color, depths_[p]});
    if (pIn == qIn) continue;
    // The two depths lie on different sides of the limit, so the divisor is not zero. Depths 3 and
    // -1 with a limit of 1 give t = 0.5.
    const float t = (limit - depths_[p]) / (depths_[q] - depths_[p]);
    glm::vec2 point;
    float depth = 0.0f;
    (void)view.Project(glm::mix(worldPositions_[p], worldPositions_[q], t), point, depth);
    clipIn_.push_back(ClipVertex{point,
                                 MixColor(painter_.Vertex(first + static_cast<int>(p)).color,
                                          painter_.Vertex(first + static_cast<int>(q)).color, t),
                                 limit});
  }
  // A guard band of a screen's size around the screen.
  const float guardX = pixels_.x;
  const float guardY = pixels_.y;
  // They keep x from minus one width to two widths, and y likewise: -720 to 1440 on a target 720
  // wide. These are the bounds OffGuard tests, and the two have to stay equal.
  const glm::vec3 planes[4] = {
      {1, 0, guardX}, {-1, 0, pixels_.x + guardX}, {0, 1, guardY}, {0, -1, pixels_.y + guardY}};
  for (const glm::vec3& plane : planes) {
    // Keeps the side where plane.x * x + plane.y * y + plane.z >= 0.
    clipOut_.clear();
    const std::size_t n = clipIn_.size();
    for (std::size_t k = 0; k < n; ++k) {
      const ClipVertex& p = clipIn_[k];
      const ClipVertex& q = clipIn_[(k + 1) % n];
      const float dp = plane.x * p.point.x + plane.y * p.point.y + plane.z;
      const float dq = plane.x * q.point.x + plane.y * q.point.y + plane.z;
      if (dp >= 0.0f) clipOut_.push_back(p);
      if ((dp >= 0.0f) == (dq >= 0.0f)) continue;
      // Signs differ here, so the divisor is not zero.
      const float t = dp / (dp - dq);
      clipOut_.push_back(
          ClipVertex{glm::mix(p.point, q.point, t), MixColor(p.color, q.color, t), p.depth + (q.depth - p.depth) * t});
    }
    clipIn_.swap(clipOut_);
    // Nothing of the triangle is left; stopping here also keeps the mean below from dividing by
    // zero.
    if (clipIn_.size() < 3) return;
  }
  // The index the first new vertex will get, counted like the mesh's own from `first`. It holds
  // because screen_ and the painter's vertices grow in step and nothing else adds vertices in
  // between.
  const int base = static_cast<int>(screen_.size());
  float depth = 0.0f;
  // Clipped neighbours no longer share their edge's end points; grown by a pixel they leave no seam.
  glm::vec2 middle(0.0f);
  for (const ClipVertex& v : clipIn_) middle += v.point;
  middle /= static_cast<float>(clipIn_.size());
  for (ClipVertex& v : clipIn_) {
    const glm::vec2 away = v.point - middle;
    const float length = glm::length(away);
    // A point almost on the middle has no clear direction and stays where it is.
    if (length > 1e-3f) v.point += away / length;
  }
  for (const ClipVertex& v : clipIn_) {
    painter_.AddVertex(v.point, v.color);
    screen_.push_back(v.point);
    depths_.push_back(v.depth);
    // A filler that keeps the arrays equally long; world positions are read only for the mesh's
    // own corners.
    worldPositions_.push_back(glm::vec3(0.0f));
    depth += v.depth;
  }
  depth /= static_cast<float>(clipIn_.size());
  // A polygon of 5 corners gives 3 triangles. They share one depth, so the sort keeps the fan
  // together in order of its corners.
  for (int k = 1; k + 1 < static_cast<int>(clipIn_.size()); ++k) {
    faces_.push_back(Triangle{depth, base, base + k, base + k + 1});
  }
}

bool MeshPass::OffGuard(glm::vec2 p) const {
  return p.x < -pixels_.x || p.x > 2.0f * pixels_.x || p.y < -pixels_.y || p.y > 2.0f * pixels_.y;
}

// Every shape is convex, so its outline on screen is the hull of its visible vertices; a soft fringe
// along it smooths the object's edge against whatever lies behind.
bool MeshPass::Silhouette(int first, std::size_t n) {
  candidates_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    // Vertices of culled or clipped faces are left out, since their places on screen may be off
    // the visible shape or not valid at all.
    if (used_[i] != 0) candidates_.push_back(static_cast<int>(i));
  }
  if (candidates_.size() < 3) return false;
  // Left to right, then by y: the order the two passes below depend on.
  std::sort(candidates_.begin(), candidates_.end(), [this](int a, int b) {
    const glm::vec2 p = screen_[static_cast<std::size_t>(a)];
    const glm::vec2 q = screen_[static_cast<std::size_t>(b)];
    return p.x != q.x ? p.x < q.x : p.y < q.y;
  });
  auto cross = [this](int o, int a, int b) {
    const glm::vec2 po = screen_[static_cast<std::size_t>(o)];
    const glm::vec2 pa = screen_[static_cast<std::size_t>(a)];
    const glm::vec2 pb = screen_[static_cast<std::size_t>(b)];
    return (pa.x - po.x) * (pb.y - po.y) - (pa.y - po.y) * (pb.x - po.x);
  };
  hull_.clear();
  // The first pass builds one side of the hull from left to right, the second the other side on
  // the way back.
  for (int pass = 0; pass < 2; ++pass) {
    // Points below this mark belong to the finished side and must not be popped by the second
    // pass.
    const std::size_t floor = hull_.size();
    for (std::size_t k = 0; k < candidates_.size(); ++k) {
      const int p = pass == 0 ? candidates_[k] : candidates_[candidates_.size() - 1 - k];
      while (hull_.size() >= floor + 2 && cross(hull_[hull_.size() - 2], hull_.back(), p) <= 0.0f) hull_.pop_back();
      hull_.push_back(p);
    }
    // The last point of each side is the first of the other, so it is dropped to avoid having it
    // twice.
    hull_.pop_back();
  }
  if (hull_.size() < 3) return false;
  hullPoints_.clear();
  for (int& h : hull_) {
    // The position is read before the index is shifted from the mesh's numbering to the painter's.
    hullPoints_.push_back(screen_[static_cast<std::size_t>(h)]);
    h += first;
  }
  painter_.Fringe(hull_, painter_.fringe, Painter::OutwardSign(hullPoints_));
  return true;
}

// The face of the shape that the camera sees best, where the symbol is printed.
MeshPass::Face MeshPass::SymbolFace(const engine::Mesh& mesh, const glm::mat4& m, const View& view) {
  // The matrix's columns are the object's axes in world space, and their lengths are its scale.
  const glm::vec3 axes[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
  const glm::vec3 scale{glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
  // The floor avoids dividing by zero for an axis scaled to nothing.
  const glm::vec3 dir[3] = {axes[0] / std::max(scale.x, 1e-9f), axes[1] / std::max(scale.y, 1e-9f),
                            axes[2] / std::max(scale.z, 1e-9f)};
  const glm::vec3 centre = glm::vec3(m * glm::vec4(mesh.center, 1.0f));
  const glm::vec3 extent = glm::abs(mesh.size) * scale;  // full sizes along the object's axes
  auto toEye = [&](glm::vec3 p) { return glm::normalize(view.eye - p); };
  switch (mesh.shape) {
    case engine::Mesh::Shape::Sphere: {
      const float radius = std::abs(mesh.size.x) * 0.5f * std::max({scale.x, scale.y, scale.z});
      // A sphere has no face of its own, so the symbol sits at the point nearest the eye.
      const glm::vec3 n = toEye(centre);
      return {centre + n * radius, n, radius * 0.56f};
    }
    case engine::Mesh::Shape::Cylinder: {
      const float radius = std::abs(mesh.size.x) * 0.5f * std::max(scale.x, scale.z);
      const float half = extent.y * 0.5f;
      const glm::vec3 a = dir[1];
      const glm::vec3 d = toEye(centre);
      const float capFacing = glm::dot(a, d);
      const glm::vec3 capCentre = centre + a * (capFacing >= 0.0f ? half : -half);
      // Cap and side are compared by the area they show to the eye. With radius 1, half height 0.5
      // and a view from 45 degrees, the cap scores 2.22 and the side 1.41, so the cap wins.
      const float capScore = std::abs(capFacing) * radius * radius * kPi;
      glm::vec3 side = d - a * glm::dot(a, d);
      const float sideLength = glm::length(side);
      const float sideScore = sideLength * 2.0f * radius * 2.0f * half;
      // The second test covers a view straight along the axis, where the side has no direction to
      // divide by.
      if (capScore >= sideScore || sideLength < 1e-4f) {
        return {capCentre, capFacing >= 0.0f ? a : -a, radius * 0.6f};
      }
      side /= sideLength;
      return {centre + side * radius, side, std::min(radius, half) * 0.62f};
    }
    case engine::Mesh::Shape::Box: {
      Face best{centre, dir[1], 0.0f};
      float bestScore = -1e9f;
      for (int i = 0; i < 3; ++i) {
        const float w = extent[(i + 1) % 3];
        const float h = extent[(i + 2) % 3];
        for (float side : {-1.0f, 1.0f}) {
          const glm::vec3 n = dir[i] * side;
          const glm::vec3 c = centre + n * extent[i] * 0.5f;
          // Cosine times area, with the direction to the eye taken from each face's own centre.
          // Faces turned away score below zero.
          const float score = glm::dot(n, toEye(c)) * w * h;
          if (score > bestScore) {
            bestScore = score;
            best = {c, n, std::min(w, h) * 0.36f};
          }
        }
      }
      return best;
    }
    case engine::Mesh::Shape::Tray:
    case engine::Mesh::Shape::Quad: {
      const float up = mesh.shape == engine::Mesh::Shape::Quad ? 0.0f : extent.y * 0.5f;
      // The upper face is used from whichever side it is seen; DrawSymbol drops it when the eye is
      // below.
      return {centre + dir[1] * up, dir[1], std::min(extent.x, extent.z) * 0.35f};
    }
  }
  // A size of zero tells DrawSymbol to draw nothing.
  return {centre, dir[1], 0.0f};
}

void MeshPass::DrawSymbol(const engine::MeshRenderer& mr, const engine::Mesh& mesh, const glm::mat4& m,
                          const View& view) {
  const SymbolShape* shape = FindSymbol(mr.symbol);
  if (shape == nullptr) {
    // Inserting succeeds only the first time, so each unknown name is reported once and not in
    // every frame.
    if (unknownSymbols_.insert(mr.symbol).second) engine::Log::Warning("unknown symbol \"" + mr.symbol + "\"");
    return;
  }
  const Face face = SymbolFace(mesh, m, view);
  if (face.half <= 0.0f || glm::dot(face.normal, view.eye - face.centre) <= 0.0f) return;
  // The symbol's up is the camera's up laid onto the face, so it reads upright on screen.
  glm::vec3 up = view.up - face.normal * glm::dot(face.normal, view.up);
  // The camera's up is almost at right angles to the face, as when looking level at a top, so the
  // viewing direction gives the up instead.
  if (glm::length(up) < 1e-3f) up = view.forward - face.normal * glm::dot(face.normal, view.forward);
  up = glm::normalize(up);
  // The sign makes the symbol's right agree with the camera's, so it does not read mirrored.
  const glm::vec3 right = glm::normalize(glm::cross(up, face.normal)) *
                          (glm::dot(glm::cross(up, face.normal), view.right) >= 0.0f ? 1.0f : -1.0f);
  const int first = painter_.VertexCount();
  // The symbol fades with its mesh through the material's alpha.
  const SDL_Color colour = ToSdl(mr.symbolColor, mr.material != nullptr ? mr.material->color().a : 1.0f);
  hullPoints_.clear();
  for (const glm::vec2& q : shape->points) {
    // Symbol points have y pointing down: (0, -1) lands one half size above the face's centre.
    const glm::vec3 w = face.centre + right * (q.x * face.half) - up * (q.y * face.half);
    glm::vec2 s;
    float depth = 0.0f;
    // Part of it behind the camera: leave the symbol out (its vertices stay unused).
    if (!view.Project(w, s, depth)) return;
    // Kept in step with the painter's vertices so that the outline's area can be measured below.
    hullPoints_.push_back(s);
    painter_.AddVertex(s, colour);
  }
  for (std::size_t t = 0; t + 2 < shape->triangles.size(); t += 3) {
    painter_.AddTriangle(first + shape->triangles[t], first + shape->triangles[t + 1], first + shape->triangles[t + 2]);
  }
  // Outer outlines have positive area in symbol space; a mirrored projection flips every sign.
  const auto& c0 = shape->contours.front();
  // One sign serves every contour. A hole runs the other way round, so its fringe goes into the
  // hole, away from the filled part.
  const float sign =
      Painter::SignedArea(
          std::span(hullPoints_).subspan(static_cast<std::size_t>(c0.first), static_cast<std::size_t>(c0.count))) >=
              0.0f
          ? 1.0f
          : -1.0f;
  for (const auto& c : shape->contours) {
    contour_.clear();
    // A contour is a run of consecutive points: first 4 and count 3 mean points 4, 5 and 6.
    for (int k = 0; k < c.count; ++k) contour_.push_back(first + c.first + k);
    painter_.Fringe(contour_, painter_.fringe, sign);
  }
}

}  // namespace platform
