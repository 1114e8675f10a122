/*
 * Turns the interface's object trees into painter calls in target pixels. A frame runs BeginFrame,
 * Prepare, Draw: the first stores the renderer and target size the others rely on, the second
 * lists the canvases and picks the first one worth drawing, the third walks each tree from there.
 * On the way down DrawNode hands on a multiplied alpha and, under high contrast, the colour lying
 * beneath, which texts are coloured against. Plain images become outlines in outline_, cut to
 * their fill amount with clipScratch_ as the second buffer, while sprites go out as textures.
 * HidesTarget has to agree with what DrawNode really draws, since a canvas it accepts drops all
 * earlier ones.
 */
#include "platform/sdl/scene_renderer_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/high_contrast.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"

namespace platform {
namespace {

using engine::Color;
constexpr float kPi = std::numbers::pi_v<float>;

// The outline of an image's plain shape, clockwise on screen.
void ShapeOutline(engine::Image::Shape shape, glm::vec4 r, float radius, std::vector<glm::vec2>& out) {
  out.clear();
  const float maxRadius = std::min(r.z, r.w) * 0.5f;
  // A rounded rectangle whose corners are half a pixel or less is given as four plain points.
  if (shape == engine::Image::Shape::Rectangle || (shape == engine::Image::Shape::Rounded && radius <= 0.5f)) {
    out.insert(out.end(), {{r.x, r.y}, {r.x + r.z, r.y}, {r.x + r.z, r.y + r.w}, {r.x, r.y + r.w}});
    return;
  }
  if (shape == engine::Image::Shape::Circle) {
    const glm::vec2 c{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    // About 0.6 segments per pixel of the longer side: 100 by 40 gives 60. Anything small stays at
    // 24, anything large at 128.
    const int segments = std::clamp(static_cast<int>(std::max(r.z, r.w) * 0.6f), 24, 128);
    for (int i = 0; i < segments; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments) - kPi * 0.5f;
      out.push_back(c + glm::vec2(std::cos(a) * r.z * 0.5f, std::sin(a) * r.w * 0.5f));
    }
    return;
  }
  // The radius never exceeds half the shorter side, else opposite arcs would cross: a 200 by 40
  // shape with radius 30 gets 20 and ends in half circles.
  radius = std::min(radius, maxRadius);
  const int perCorner = std::clamp(static_cast<int>(radius * 0.5f), 3, 16);
  // Top right, bottom right, bottom left, top left: the order in which the quarter turns below,
  // counted from 12 o'clock, reach them.
  const glm::vec2 centres[4] = {{r.x + r.z - radius, r.y + radius},
                                {r.x + r.z - radius, r.y + r.w - radius},
                                {r.x + radius, r.y + r.w - radius},
                                {r.x + radius, r.y + radius}};
  for (int c = 0; c < 4; ++c) {
    // Both ends of each arc are included, so the straight sides arise from joining one arc's last
    // point to the next one's first. Radius 20 gives 10 steps, 11 points a corner and 44 in all.
    for (int i = 0; i <= perCorner; ++i) {
      const float a = -kPi * 0.5f + kPi * 0.5f * (static_cast<float>(c) + static_cast<float>(i) / perCorner);
      out.push_back(centres[c] + glm::vec2(std::cos(a), std::sin(a)) * radius);
    }
  }
}

// Keeps the part of a convex polygon where dot(p, normal) <= limit.
void ClipConvex(std::vector<glm::vec2>& polygon, glm::vec2 normal, float limit, std::vector<glm::vec2>& scratch) {
  scratch.clear();
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 a = polygon[i];
    const glm::vec2 b = polygon[(i + 1) % n];
    // Distances past the limit, negative inside; `normal` needs to be of unit length only for them
    // to be in pixels, not for the cut to be right.
    const float da = glm::dot(a, normal) - limit;
    const float db = glm::dot(b, normal) - limit;
    // A corner exactly on the limit is kept here, and the strict signs below add no crossing for
    // it, so it does not appear twice. With da = -3 and db = 1 the crossing lies at 3/4 of the
    // edge.
    if (da <= 0.0f) scratch.push_back(a);
    if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) scratch.push_back(a + (b - a) * (da / (da - db)));
  }
  // Swapping instead of copying lets both buffers keep their storage. A polygon wholly past the
  // limit comes out empty.
  polygon.swap(scratch);
}

// Where the ray from `centre` along `direction` leaves the convex polygon.
glm::vec2 Exit(const std::vector<glm::vec2>& polygon, glm::vec2 centre, glm::vec2 direction) {
  // Starting at zero leaves out hits behind the centre; if no edge is met, the centre itself is
  // returned.
  float best = 0.0f;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 a = polygon[i];
    const glm::vec2 e = polygon[(i + 1) % n] - a;
    const float denom = direction.x * e.y - direction.y * e.x;
    // The ray runs along this edge, or the edge has no length; dividing by denom would blow up.
    if (std::abs(denom) < 1e-9f) continue;
    const glm::vec2 ac = a - centre;
    const float t = (ac.x * e.y - ac.y * e.x) / denom;
    const float s = (ac.x * direction.y - ac.y * direction.x) / denom;
    // s is the place along the edge, from 0 to 1. The small slack keeps a ray aimed exactly at a
    // corner from slipping between the two edges that meet there.
    if (t > best && s >= -1e-4f && s <= 1.0f + 1e-4f) best = t;
  }
  return centre + direction * best;
}

// A clockwise wedge of the convex polygon from the top (12 o'clock) through `fill` of a full turn.
void RadialWedge(std::vector<glm::vec2>& polygon, glm::vec2 centre, float fill, std::vector<glm::vec2>& scratch) {
  const float end = fill * 2.0f * kPi;
  auto angleOf = [&](glm::vec2 p) {
    // With y pointing down, this measures clockwise from the top: a point straight right of the
    // centre gives a quarter turn.
    float a = std::atan2(p.x - centre.x, -(p.y - centre.y));
    if (a < 0.0f) a += 2.0f * kPi;
    return a;
  };
  auto direction = [](float a) { return glm::vec2(std::sin(a), -std::cos(a)); };
  // The outline's vertices in angle order, starting after the top.
  std::size_t start = 0;
  // More than a full turn (about 6.28), so the first vertex always replaces it.
  float smallest = 10.0f;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const float a = angleOf(polygon[i]);
    if (a < smallest) {
      smallest = a;
      start = i;
    }
  }
  scratch.clear();
  // The centre goes first because DrawSprite fans its triangles from the first point. A square at
  // fill 0.25 becomes centre, middle of the top side, top right corner, middle of the right side.
  scratch.push_back(centre);
  scratch.push_back(Exit(polygon, centre, direction(0.0f)));
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const glm::vec2 p = polygon[(start + k) % polygon.size()];
    const float a = angleOf(p);
    // Vertices at either end of the sweep are skipped, as the two Exit points already stand there.
    if (a > 1e-5f && a < end - 1e-5f) scratch.push_back(p);
  }
  scratch.push_back(Exit(polygon, centre, direction(end)));
  polygon.swap(scratch);
}

}  // namespace

// The painter and the mesh pass are held by reference, so both have to outlive this object.
CanvasPass::CanvasPass(const std::filesystem::path& dataFolder, Painter& painter, MeshPass& meshes)
    : painter_(painter),
      meshes_(meshes),
      text_(std::vector<std::filesystem::path>{dataFolder / "fonts", "/usr/share/fonts/truetype/dejavu",
                                               "/usr/share/fonts/dejavu", "/usr/local/share/fonts"}),
      sprites_(dataFolder / "sprites") {}

// Prepare, HidesTarget and Draw scale by the size stored here, and DrawImage gives the stored
// renderer to the sprite cache, so this has to run before them.
void CanvasPass::BeginFrame(SDL_Renderer* renderer, glm::vec2 pixels) {
  renderer_ = renderer;
  pixels_ = pixels;
  text_.BeginFrame(renderer);
}

void CanvasPass::Release() {
  text_.Release();
  sprites_.Release();
  renderer_ = nullptr;
}

namespace {

// Target pixels per canvas unit on each axis: a 720 by 1280 reference on a 1080 by 1920 target
// gives 1.5 for both. The floor of 1 keeps a zero reference from dividing by zero.
glm::vec2 Unit(const engine::Canvas& canvas, glm::vec2 pixels) {
  return pixels / glm::max(canvas.referenceResolution, glm::vec2(1.0f));
}

// DrawNode only multiplies alphas from the canvas root down, so the fading from objects above the
// root has to be its starting value.
float RootAlpha(const engine::GameObject& root) {
  return root.parent() != nullptr ? engine::EffectiveAlpha(*root.parent()) : 1.0f;
}

// The alpha DrawNode gives what is on `object`.
float NodeAlpha(const engine::GameObject& object, float alpha) {
  // Several groups on one object multiply, and a disabled or destroyed one counts as 1: a group of
  // 0.5 under an incoming 0.5 gives 0.25.
  for (const auto& c : object.components()) {
    const auto* group = dynamic_cast<const engine::CanvasGroup*>(c.get());
    if (group != nullptr && !group->IsDestroyed() && group->enabled()) alpha *= group->alpha;
  }
  return alpha;
}

// The surface `object` leaves over its parent's: its own face where it is on, fills the parent and is
// drawn whole, else the parent's.
engine::Color FillingFace(const engine::GameObject& object, engine::Color surface) {
  if (!object.activeSelf()) return surface;
  const auto* rect = object.GetComponent<engine::RectTransform>();
  // Only an exact stretch counts: anchors from corner to corner and no size added.
  if (rect == nullptr || rect->anchorMin != glm::vec2(0.0f) || rect->anchorMax != glm::vec2(1.0f) ||
      rect->sizeDelta != glm::vec2(0.0f)) {
    return surface;
  }
  for (const auto& c : object.components()) {
    const auto* image = dynamic_cast<const engine::Image*>(c.get());
    if (image == nullptr || image->IsDestroyed() || !image->enabled() || !image->sprite.empty() ||
        image->fillAmount < 1.0f) {
      continue;
    }
    const engine::Color face = engine::HighContrastSurface(image->color.WithAlpha(1.0f));
    // The face covers in proportion to its own alpha times the object's groups: 0.5 and 0.5 move
    // the surface a quarter of the way. Groups above the object are not counted, and neither are
    // faces of its children.
    surface = engine::Lerp(surface, face, image->color.a * NodeAlpha(object, 1.0f));
  }
  return surface;
}

}  // namespace

void CanvasPass::Prepare(const engine::World& world, engine::Color behind) {
  engine::CanvasesInDrawOrder(world, canvases_);
  highContrast_ = engine::HighContrast();
  behind_ = behind;
  firstShown_ = 0;
  hidesWorld_ = false;
  // Searched from the topmost canvas down, since the last one that hides the target makes all
  // before it pointless. The countdown form also copes with an empty list, where an unsigned i
  // could not go below zero.
  for (std::size_t i = canvases_.size(); i-- > 0;) {
    const engine::GameObject& root = canvases_[i]->gameObject();
    if (HidesTarget(root, Unit(*canvases_[i], pixels_), RootAlpha(root))) {
      firstShown_ = i;
      hidesWorld_ = true;
      break;
    }
  }
}

void CanvasPass::Draw() {
  for (std::size_t i = firstShown_; i < canvases_.size(); ++i) {
    const engine::GameObject& root = canvases_[i]->gameObject();
    // Each canvas starts again from behind_; the faces of an earlier canvas are not carried over
    // as a surface.
    DrawNode(root, Unit(*canvases_[i], pixels_), RootAlpha(root), behind_);
  }
}

// Follows DrawNode: an image it would draw as a fully opaque rectangle over the whole target.
bool CanvasPass::HidesTarget(const engine::GameObject& object, glm::vec2 unit, float alpha) const {
  if (!object.activeSelf()) return false;
  alpha = NodeAlpha(object, alpha);
  if (alpha <= 0.0f) return false;
  if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
    for (const auto& c : object.components()) {
      if (c->IsDestroyed() || !c->enabled()) continue;
      const auto* image = dynamic_cast<const engine::Image*>(c.get());
      // A sprite may have clear texels, other shapes leave corners open and a partial fill leaves
      // a gap, so none of these qualify. The image's own colour will do for the test because high
      // contrast keeps its alpha.
      if (image == nullptr || !image->sprite.empty() || image->shape != engine::Image::Shape::Rectangle ||
          image->fillAmount < 1.0f || ToSdl(image->color, alpha).a != 255) {
        continue;
      }
      const glm::vec4 r = rect->CanvasRect();
      // At 1.5 pixels per unit a rectangle of 720 by 1280 at the origin reaches exactly 1080 by
      // 1920 and passes.
      if (r.x * unit.x <= 0.0f && r.y * unit.y <= 0.0f && (r.x + r.z) * unit.x >= pixels_.x &&
          (r.y + r.w) * unit.y >= pixels_.y) {
        return true;
      }
    }
  }
  for (const engine::Transform* child : object.transform().children()) {
    // One covering descendant is enough: what is drawn after it only lies on top.
    if (HidesTarget(child->gameObject(), unit, alpha)) return true;
  }
  return false;
}

void CanvasPass::DrawNode(const engine::GameObject& object, glm::vec2 unit, float alpha, engine::Color surface) {
  if (!object.activeSelf()) return;
  // alpha and surface are passed by value, so changes made here reach this node's children but not
  // its parent.
  alpha = NodeAlpha(object, alpha);
  if (alpha <= 0.0f) return;
  if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
    // Components draw in their stored order, so an image that stands before a text on the same
    // object lies under it and has already set its surface.
    for (const auto& c : object.components()) {
      if (c->IsDestroyed() || !c->enabled()) continue;
      if (const auto* image = dynamic_cast<const engine::Image*>(c.get())) {
        engine::Color colour = image->color;
        if (highContrast_ && image->sprite.empty()) {
          // The surface colour is worked out for an opaque face and the image's alpha put back
          // afterwards, so a see-through panel stays see-through.
          colour = engine::HighContrastSurface(colour.WithAlpha(1.0f)).WithAlpha(colour.a);
          // What lies under the node's texts: this face over what was under it.
          if (image->fillAmount >= 1.0f) surface = engine::Lerp(surface, colour.WithAlpha(1.0f), colour.a);
        }
        DrawImage(*image, colour, *rect, unit, alpha);
      } else if (const auto* model = dynamic_cast<const engine::ModelView*>(c.get())) {
        const glm::vec4 r = rect->CanvasRect();
        // DrawModelView takes no alpha, so a model cannot fade: it shows only while its node is
        // more than half visible. The size test also protects its aspect ratio from a division by
        // zero.
        if (r.z > 0.0f && r.w > 0.0f && alpha > 0.5f) {
          meshes_.DrawModelView(*model, {r.x * unit.x, r.y * unit.y, r.z * unit.x, r.w * unit.y});
        }
      } else if (const auto* label = dynamic_cast<const engine::Text*>(c.get())) {
        const glm::vec4 r = rect->CanvasRect();
        TextPlacement at;
        at.rect = {r.x * unit.x, r.y * unit.y, r.z * unit.x, r.w * unit.y};
        at.scale = rect->CanvasScale();
        at.pixelsPerUnit = unit.y;
        at.alpha = alpha;
        if (highContrast_) at.colour = engine::HighContrastText(label->color, surface);
        text_.Draw(*label, at, painter_);
      }
    }
  }
  for (const engine::Transform* child : object.transform().children()) {
    DrawNode(child->gameObject(), unit, alpha, surface);
    // A child that fills its parent with a face (a tab's state) is the surface of the siblings after it.
    if (highContrast_) surface = FillingFace(child->gameObject(), surface);
  }
}

void CanvasPass::DrawImage(const engine::Image& image, engine::Color colour, const engine::RectTransform& rect,
                           glm::vec2 unit, float alpha) {
  const float a = colour.a * alpha;
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (a <= 0.0f || fill <= 0.0f) return;
  const glm::vec4 c = rect.CanvasRect();
  const glm::vec4 r{c.x * unit.x, c.y * unit.y, c.z * unit.x, c.w * unit.y};
  if (r.z <= 0.0f || r.w <= 0.0f) return;
  const glm::vec2 scale = rect.CanvasScale() * unit;

  if (!image.sprite.empty()) {
    // When the cache has no sprite to give, the image falls through to its plain shape.
    if (const SpriteCache::Sprite* sprite = sprites_.Get(renderer_, image.sprite)) {
      DrawSprite(image, *sprite, r, fill, alpha);
      return;
    }
  }
  ShapeOutline(image.shape, r, image.cornerRadius * std::min(scale.x, scale.y), outline_);
  if (fill < 1.0f) {
    switch (image.fillMethod) {
      case engine::Image::FillMethod::Horizontal:
        ClipConvex(outline_, {1.0f, 0.0f}, r.x + r.z * fill, clipScratch_);
        break;
      case engine::Image::FillMethod::Vertical:
        // Keeps the lower part, y at or below the cut on screen: with top 100, height 200 and fill
        // 0.25 that is y >= 250. Normal and limit are both negated because ClipConvex keeps the
        // smaller side.
        ClipConvex(outline_, {0.0f, -1.0f}, -(r.y + r.w * (1.0f - fill)), clipScratch_);
        break;
      case engine::Image::FillMethod::Radial:
        RadialWedge(outline_, {r.x + r.z * 0.5f, r.y + r.w * 0.5f}, fill, clipScratch_);
        break;
    }
  }
  // A cut can leave a sliver without area, or nothing.
  if (outline_.size() < 3) return;
  if (image.shadow > 0.0f) {
    const float blur = image.shadow * unit.y;
    // The outline is moved down for the shadow and moved back after it, which spares a copy; the
    // fill below needs it in its old place.
    for (glm::vec2& p : outline_) p.y += blur * 0.35f;
    painter_.Shadow(outline_, ToSdl(Color{0.0f, 0.0f, 0.0f, 0.30f}, a), blur);
    for (glm::vec2& p : outline_) p.y -= blur * 0.35f;
  }
  const bool soft = image.shape != engine::Image::Shape::Rectangle;
  painter_.FillConvex(outline_, ToSdl(colour, alpha), soft);
}

void CanvasPass::DrawSprite(const engine::Image& image, const SpriteCache::Sprite& sprite, glm::vec4 r, float fill,
                            float alpha) {
  // What is already queued goes out before the sprite, which keeps the back to front order of the
  // tree.
  painter_.Flush();
  const SDL_Color tint = ToSdl(image.color, alpha);
  const float w = static_cast<float>(sprite.width);
  const float h = static_cast<float>(sprite.height);
  if (fill >= 1.0f || image.fillMethod == engine::Image::FillMethod::Horizontal) {
    // Source and target are cut alike so the picture is not squeezed: 64 texels at fill 0.3 show
    // 19 columns over 0.3 of the width. At least one column remains, so the source is never empty.
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(w * fill))), sprite.height};
    const SDL_FRect dst{r.x, r.y, r.z * fill, r.w};
    painter_.Copy(sprite.texture, tint, &src, dst);
    return;
  }
  if (image.fillMethod == engine::Image::FillMethod::Vertical) {
    const int shown = std::max(1, static_cast<int>(std::lround(h * fill)));
    // Fills from the bottom: 64 rows at fill 0.25 take the 16 rows from row 48 on and put them in
    // the lowest quarter.
    const SDL_Rect src{0, sprite.height - shown, sprite.width, shown};
    const SDL_FRect dst{r.x, r.y + r.w * (1.0f - fill), r.z, r.w * fill};
    painter_.Copy(sprite.texture, tint, &src, dst);
    return;
  }
  ShapeOutline(engine::Image::Shape::Rectangle, r, 0.0f, outline_);
  RadialWedge(outline_, {r.x + r.z * 0.5f, r.y + r.w * 0.5f}, fill, clipScratch_);
  // Geometry takes its tint from the vertices.
  SDL_SetTextureColorMod(sprite.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(sprite.texture, 255);
  const int first = painter_.VertexCount();
  // A point's place within r, from 0 to 1, is also its texture coordinate, so the wedge uncovers
  // the sprite without moving it.
  for (const glm::vec2& p : outline_) painter_.AddVertex(p, tint, {(p.x - r.x) / r.z, (p.y - r.y) / r.w});
  // A fan round the wedge's centre, which stays correct beyond half a turn, where the wedge is no
  // longer convex.
  for (int i = 1; i + 1 < static_cast<int>(outline_.size()); ++i) painter_.AddTriangle(first, first + i, first + i + 1);
  // These triangles need this sprite's texture, so they go out before anything else is queued.
  painter_.Flush(sprite.texture);
}

}  // namespace platform
