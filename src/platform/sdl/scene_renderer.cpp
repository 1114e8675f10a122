#include "platform/sdl/scene_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "platform/render_target.hpp"
#include "platform/sdl/mesh_geometry.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "platform/sdl/symbols.hpp"
#include "platform/sdl/text_renderer.hpp"

namespace platform {
namespace {

using engine::Color;
constexpr float kPi = std::numbers::pi_v<float>;

// One light from the upper left, in front of the board, and a sky/ground ambient: tops read brightest,
// faces towards the player a little darker, the right-hand sides darkest.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.45f, 1.0f, -0.6f));
constexpr float kSkyAmbient = 0.60f;
constexpr float kGroundAmbient = 0.40f;
constexpr float kDiffuse = 0.50f;
constexpr float kSpecular = 0.22f;
constexpr float kShininess = 28.0f;
constexpr float kRim = 0.10f;

Color Shade(const Color& base, glm::vec3 normal, glm::vec3 toEye) {
  const float ndl = std::max(0.0f, glm::dot(normal, kLight));
  const float ambient = kGroundAmbient + (kSkyAmbient - kGroundAmbient) * (0.5f + 0.5f * normal.y);
  const float light = ambient + kDiffuse * ndl;
  const glm::vec3 half = glm::normalize(kLight + toEye);
  const float specular = ndl > 0.0f ? kSpecular * std::pow(std::max(0.0f, glm::dot(normal, half)), kShininess) : 0.0f;
  const float rim = kRim * std::pow(1.0f - std::clamp(glm::dot(normal, toEye), 0.0f, 1.0f), 3.0f);
  const float add = specular + rim;
  return {base.r * light + add, base.g * light + add, base.b * light + add, base.a};
}

Color Mix(const Color& a, const Color& b, float t) { return engine::Lerp(a, b, t); }

constexpr float kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

Uint8 Dithered(float value, int x, int y) {
  const float d = (kBayer[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f - 0.5f;
  return static_cast<Uint8>(std::clamp(value * 255.0f + d, 0.0f, 255.0f) + 0.5f);
}

struct View {
  glm::mat4 view{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 right{1, 0, 0};
  glm::vec3 up{0, 1, 0};
  glm::vec3 forward{0, 0, 1};
  float nearClip = 0.1f;
  glm::vec2 pixels{0.0f};    // the whole target
  glm::vec4 viewport{0.0f};  // x, y, width, height on the target: all of it, or a model view's rectangle
  bool flat = false;         // a silhouette: one colour, unshaded
  Color flatColor;

  // Target pixels and the distance in front of the camera; false behind the near plane.
  bool Project(glm::vec3 world, glm::vec2& screen, float& depth) const {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    depth = clip.w;
    if (clip.w < nearClip) {
      screen = {0.0f, 0.0f};
      return false;
    }
    screen = {viewport.x + (clip.x / clip.w + 1.0f) * 0.5f * viewport.z,
              viewport.y + (1.0f - clip.y / clip.w) * 0.5f * viewport.w};
    return true;
  }
};

// The outline of an image's plain shape, clockwise on screen.
void ShapeOutline(engine::Image::Shape shape, glm::vec4 r, float radius, std::vector<glm::vec2>& out) {
  out.clear();
  const float maxRadius = std::min(r.z, r.w) * 0.5f;
  if (shape == engine::Image::Shape::Rectangle || (shape == engine::Image::Shape::Rounded && radius <= 0.5f)) {
    out.insert(out.end(), {{r.x, r.y}, {r.x + r.z, r.y}, {r.x + r.z, r.y + r.w}, {r.x, r.y + r.w}});
    return;
  }
  if (shape == engine::Image::Shape::Circle) {
    const glm::vec2 c{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    const int segments = std::clamp(static_cast<int>(std::max(r.z, r.w) * 0.6f), 24, 128);
    for (int i = 0; i < segments; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments) - kPi * 0.5f;
      out.push_back(c + glm::vec2(std::cos(a) * r.z * 0.5f, std::sin(a) * r.w * 0.5f));
    }
    return;
  }
  radius = std::min(radius, maxRadius);
  const int perCorner = std::clamp(static_cast<int>(radius * 0.5f), 3, 16);
  const glm::vec2 centres[4] = {{r.x + r.z - radius, r.y + radius},
                                {r.x + r.z - radius, r.y + r.w - radius},
                                {r.x + radius, r.y + r.w - radius},
                                {r.x + radius, r.y + radius}};
  for (int c = 0; c < 4; ++c) {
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
    const float da = glm::dot(a, normal) - limit;
    const float db = glm::dot(b, normal) - limit;
    if (da <= 0.0f) scratch.push_back(a);
    if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) scratch.push_back(a + (b - a) * (da / (da - db)));
  }
  polygon.swap(scratch);
}

// Where the ray from `centre` along `direction` leaves the convex polygon.
glm::vec2 Exit(const std::vector<glm::vec2>& polygon, glm::vec2 centre, glm::vec2 direction) {
  float best = 0.0f;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 a = polygon[i];
    const glm::vec2 e = polygon[(i + 1) % n] - a;
    const float denom = direction.x * e.y - direction.y * e.x;
    if (std::abs(denom) < 1e-9f) continue;
    const glm::vec2 ac = a - centre;
    const float t = (ac.x * e.y - ac.y * e.x) / denom;
    const float s = (ac.x * direction.y - ac.y * direction.x) / denom;
    if (t > best && s >= -1e-4f && s <= 1.0f + 1e-4f) best = t;
  }
  return centre + direction * best;
}

// A clockwise wedge of the convex polygon from the top (12 o'clock) through `fill` of a full turn.
void RadialWedge(std::vector<glm::vec2>& polygon, glm::vec2 centre, float fill, std::vector<glm::vec2>& scratch) {
  const float end = fill * 2.0f * kPi;
  auto angleOf = [&](glm::vec2 p) {
    float a = std::atan2(p.x - centre.x, -(p.y - centre.y));
    if (a < 0.0f) a += 2.0f * kPi;
    return a;
  };
  auto direction = [](float a) { return glm::vec2(std::sin(a), -std::cos(a)); };
  // The outline's vertices in angle order, starting after the top.
  std::size_t start = 0;
  float smallest = 10.0f;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const float a = angleOf(polygon[i]);
    if (a < smallest) {
      smallest = a;
      start = i;
    }
  }
  scratch.clear();
  scratch.push_back(centre);
  scratch.push_back(Exit(polygon, centre, direction(0.0f)));
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const glm::vec2 p = polygon[(start + k) % polygon.size()];
    const float a = angleOf(p);
    if (a > 1e-5f && a < end - 1e-5f) scratch.push_back(p);
  }
  scratch.push_back(Exit(polygon, centre, direction(end)));
  polygon.swap(scratch);
}

}  // namespace

struct SceneRenderer::Impl {
  explicit Impl(const std::filesystem::path& data)
      : text(std::vector<std::filesystem::path>{data / "fonts", "/usr/share/fonts/truetype/dejavu",
                                                "/usr/share/fonts/dejavu", "/usr/local/share/fonts"}),
        sprites(data / "sprites") {}

  SDL_Renderer* renderer = nullptr;
  glm::vec2 pixels{0.0f};
  glm::vec2 projection{kCanvasSize};  // the shape the camera's view is fitted to
  Painter painter;
  MeshGeometryCache meshes;
  TextRenderer text;
  SpriteCache sprites;
  Stats stats;

  SDL_Texture* background = nullptr;
  Color backgroundFor{-1, -1, -1, -1};
  glm::ivec2 backgroundSize{0};
  SDL_Texture* vignette = nullptr;
  Color vignetteFor{-1, -1, -1, -1};
  float vignetteIntensityFor = -1.0f;
  glm::ivec2 vignetteSize{0};
  std::vector<Uint32> texels;

  std::vector<engine::Camera*> cameras;
  std::vector<engine::MeshRenderer*> meshRenderers;
  std::vector<engine::ParticleSystem*> particleSystems;
  std::vector<engine::PostEffect*> effects;
  std::vector<engine::Canvas*> canvases;
  std::vector<engine::ModelView*> modelViews;
  std::vector<const engine::MeshRenderer*> modelMeshes;

  struct Item {
    int layer;
    float depth;
    int order;
    int kind;  // 0 mesh, 1 particle
    int owner;
    int index;
  };
  std::vector<Item> items;

  // Per-object scratch, kept between frames.
  std::vector<glm::vec3> worldPositions;
  std::vector<glm::vec2> screen;
  std::vector<float> depths;
  std::vector<char> valid;
  std::vector<char> used;
  struct Triangle {
    float depth;
    int a, b, c;  // into the object's vertices (and those made by clipping)
  };
  std::vector<Triangle> faces;
  struct ClipVertex {
    glm::vec2 point;
    SDL_Color color;
    float depth;
  };
  std::vector<ClipVertex> clipIn;
  std::vector<ClipVertex> clipOut;
  std::vector<int> candidates;
  std::vector<int> hull;
  std::vector<glm::vec2> hullPoints;
  std::vector<int> contour;
  std::vector<glm::vec2> outline;
  std::vector<glm::vec2> clipScratch;
  std::set<std::string, std::less<>> unknownSymbols;

  ~Impl() { Release(); }

  void Release() {
    if (background != nullptr) SDL_DestroyTexture(background);
    if (vignette != nullptr) SDL_DestroyTexture(vignette);
    background = nullptr;
    vignette = nullptr;
    backgroundFor = vignetteFor = Color{-1, -1, -1, -1};
    vignetteIntensityFor = -1.0f;
    text.Release();
    sprites.Release();
    renderer = nullptr;
  }

  void Draw(const engine::World& world, SDL_Renderer* target, glm::ivec2 size) {
    if (target != renderer) {
      Release();
      renderer = target;
    }
    pixels = glm::vec2(size);
    painter.fringe = 1.0f;
    painter.Begin(renderer);
    text.BeginFrame(renderer);
    stats.meshes = stats.triangles = stats.particles = 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    world.FindObjectsOfType(cameras);
    const engine::Camera* camera = nullptr;
    for (const engine::Camera* c : cameras) {
      if (c->isActiveAndEnabled()) {
        camera = c;
        break;
      }
    }
    DrawBackground(camera != nullptr ? camera->backgroundColor : Color::FromBytes(25, 40, 60));
    if (camera != nullptr) DrawWorld(world, *camera);
    painter.Flush();
    DrawVignette(world);
    DrawCanvases(world);
    painter.Flush();
    stats.textTextures = text.TextureCount();
    stats.textLayoutsBuilt = text.LayoutsBuilt();
    stats.textsOverflowing = text.Overflowing();
  }

  // What the camera sees on a plain clear, on a target of any size: the studio captures.
  void DrawCapture(const engine::World& world, const engine::Camera& camera, SDL_Renderer* target, glm::ivec2 size,
                   const Color& clear) {
    if (target != renderer) {
      Release();
      renderer = target;
    }
    pixels = glm::vec2(size);
    projection = pixels;
    painter.fringe = 1.0f;
    painter.Begin(renderer);
    text.BeginFrame(renderer);
    stats.meshes = stats.triangles = stats.particles = 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    SDL_SetRenderDrawColor(renderer, byte(clear.r), byte(clear.g), byte(clear.b), byte(clear.a));
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    DrawWorld(world, camera);
    painter.Flush();
    projection = glm::vec2(kCanvasSize);
  }

  // --- background and vignette -------------------------------------------------------------------

  SDL_Texture* Upload(SDL_Texture* texture, glm::ivec2 size, SDL_BlendMode blend) {
    if (texture == nullptr) {
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
      if (texture == nullptr) return nullptr;
      SDL_SetTextureBlendMode(texture, blend);
    }
    SDL_UpdateTexture(texture, nullptr, texels.data(), size.x * 4);
    return texture;
  }

  static Uint32 Pack(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    Uint32 v = 0;
    Uint8* bytes = reinterpret_cast<Uint8*>(&v);
    bytes[0] = r;
    bytes[1] = g;
    bytes[2] = b;
    bytes[3] = a;
    return v;
  }

  void DrawBackground(const Color& colour) {
    const glm::ivec2 size(pixels);
    // Dither in canvas pixels: a supersampled target is averaged down, which would blur a finer pattern away.
    const int dither = std::max(1, size.x / kCanvasSize.x);
    if (background == nullptr || backgroundFor != colour || backgroundSize != size) {
      if (background != nullptr && backgroundSize != size) {
        SDL_DestroyTexture(background);
        background = nullptr;
      }
      // Lighter at the top, deeper at the bottom, with a soft glow behind the board; dithered against banding.
      const Color top = Mix(colour, Color{1, 1, 1, 1}, 0.10f);
      const Color bottom = Mix(colour, Color{0, 0, 0, 1}, 0.28f);
      texels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
      std::vector<float> column(static_cast<std::size_t>(size.x));
      for (int x = 0; x < size.x; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size.x) - 0.5f;
        column[static_cast<std::size_t>(x)] = std::exp(-dx * dx / 0.18f);
      }
      for (int y = 0; y < size.y; ++y) {
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(size.y);
        const Color row = Mix(top, bottom, t * t * (3.0f - 2.0f * t));
        const float dy = t - 0.4f;
        const float glowRow = 0.09f * std::exp(-dy * dy / 0.08f);
        Uint32* line = texels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x);
        for (int x = 0; x < size.x; ++x) {
          const float g = glowRow * column[static_cast<std::size_t>(x)];
          const int dx = x / dither;
          const int dy = y / dither;
          line[x] = Pack(Dithered(row.r + (1.0f - row.r) * g, dx, dy), Dithered(row.g + (1.0f - row.g) * g, dx, dy),
                         Dithered(row.b + (1.0f - row.b) * g, dx, dy), 255);
        }
      }
      background = Upload(background, size, SDL_BLENDMODE_NONE);
      backgroundFor = colour;
      backgroundSize = size;
    }
    if (background != nullptr) {
      SDL_RenderCopy(renderer, background, nullptr, nullptr);
    } else {
      SDL_SetRenderDrawColor(renderer, ToSdl(colour).r, ToSdl(colour).g, ToSdl(colour).b, 255);
      SDL_RenderClear(renderer);
    }
  }

  void DrawVignette(const engine::World& world) {
    world.FindObjectsOfType(effects);
    const engine::PostEffect* effect = nullptr;
    for (const engine::PostEffect* e : effects) {
      if (e->isActiveAndEnabled()) {
        effect = e;
        break;
      }
    }
    if (effect == nullptr || effect->vignetteIntensity <= 0.0f) return;
    const Color colour{effect->vignetteColor.r, effect->vignetteColor.g, effect->vignetteColor.b, 1.0f};
    const float intensity = std::clamp(effect->vignetteIntensity, 0.0f, 1.0f);
    const glm::ivec2 size(pixels);
    // Dither in canvas pixels: a supersampled target is averaged down, which would blur a finer pattern away.
    const int dither = std::max(1, size.x / kCanvasSize.x);
    if (vignette == nullptr || vignetteFor != colour || vignetteIntensityFor != intensity || vignetteSize != size) {
      if (vignette != nullptr && vignetteSize != size) {
        SDL_DestroyTexture(vignette);
        vignette = nullptr;
      }
      texels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
      const SDL_Color c = ToSdl(colour);
      for (int y = 0; y < size.y; ++y) {
        const float v = ((static_cast<float>(y) + 0.5f) / static_cast<float>(size.y)) * 2.0f - 1.0f;
        Uint32* line = texels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x);
        for (int x = 0; x < size.x; ++x) {
          const float u = ((static_cast<float>(x) + 0.5f) / static_cast<float>(size.x)) * 2.0f - 1.0f;
          const float d = std::sqrt((u * u + v * v) * 0.5f);
          const float f = std::clamp((d - 0.42f) / 0.75f, 0.0f, 1.0f);
          line[x] = Pack(c.r, c.g, c.b, Dithered(intensity * 0.9f * f * f * (3.0f - 2.0f * f), x / dither, y / dither));
        }
      }
      vignette = Upload(vignette, size, SDL_BLENDMODE_BLEND);
      vignetteFor = colour;
      vignetteIntensityFor = intensity;
      vignetteSize = size;
    }
    if (vignette != nullptr) SDL_RenderCopy(renderer, vignette, nullptr, nullptr);
  }

  // --- the 3D scene ------------------------------------------------------------------------------

  View MakeView(const engine::Camera& camera) const {
    View v;
    v.view = camera.ViewMatrix();
    v.viewProjection = camera.ProjectionMatrix(projection) * v.view;
    v.eye = camera.transform().position();
    const glm::quat r = camera.transform().rotation();
    v.right = r * glm::vec3(1, 0, 0);
    v.up = r * glm::vec3(0, 1, 0);
    v.forward = r * glm::vec3(0, 0, 1);
    v.nearClip = camera.nearClip;
    v.pixels = pixels;
    v.viewport = {0.0f, 0.0f, pixels.x, pixels.y};
    return v;
  }

  // True for a mesh that a model view shows in its rectangle instead.
  bool InModelView(const engine::MeshRenderer& mr) const {
    if (modelViews.empty()) return false;
    for (const engine::Transform* t = mr.transform().parent(); t != nullptr; t = t->parent()) {
      for (const engine::ModelView* mv : modelViews) {
        if (&mv->transform() == t) return true;
      }
    }
    return false;
  }

  void DrawWorld(const engine::World& world, const engine::Camera& camera) {
    const View view = MakeView(camera);
    world.FindObjectsOfType(meshRenderers);
    world.FindObjectsOfType(particleSystems);
    world.FindObjectsOfType(modelViews);
    items.clear();
    int order = 0;
    for (std::size_t i = 0; i < meshRenderers.size(); ++i) {
      const engine::MeshRenderer* mr = meshRenderers[i];
      if (!mr->isActiveAndEnabled() || mr->mesh == nullptr || InModelView(*mr)) continue;
      const glm::mat4 m = mr->transform().WorldMatrix();
      const glm::vec3 centre = glm::vec3(m * glm::vec4(mr->mesh->center, 1.0f));
      const float depth = glm::dot(centre - view.eye, view.forward);
      items.push_back(Item{mr->sortingLayer, depth, order++, 0, static_cast<int>(i), 0});
    }
    for (std::size_t s = 0; s < particleSystems.size(); ++s) {
      const engine::ParticleSystem* ps = particleSystems[s];
      if (!ps->isActiveAndEnabled()) continue;
      const auto& particles = ps->particles();
      for (std::size_t p = 0; p < particles.size(); ++p) {
        const float depth = glm::dot(particles[p].position - view.eye, view.forward);
        items.push_back(Item{0, depth, order++, 1, static_cast<int>(s), static_cast<int>(p)});
      }
    }
    // Painter's order: layer by layer, farthest first; equal depths keep creation order.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const Item& item : items) {
      if (item.kind == 0) {
        const engine::MeshRenderer& mr = *meshRenderers[static_cast<std::size_t>(item.owner)];
        DrawMesh(mr, mr.transform().WorldMatrix(), view);
      } else {
        const engine::ParticleSystem& ps = *particleSystems[static_cast<std::size_t>(item.owner)];
        DrawParticle(ps, ps.particles()[static_cast<std::size_t>(item.index)], view);
      }
    }
  }

  void DrawMesh(const engine::MeshRenderer& mr, const glm::mat4& m, const View& view) {
    const Color base = view.flat ? view.flatColor : mr.material != nullptr ? mr.material->color() : Color{};
    if (base.a <= 0.0f) return;
    const MeshGeometry& g = meshes.Get(*mr.mesh);
    const glm::mat3 linear(m);
    const float det = glm::determinant(linear);
    if (std::abs(det) < 1e-12f) return;  // scaled to nothing (an indicator before its pop)
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const float handedness = det < 0.0f ? -1.0f : 1.0f;

    const std::size_t n = g.positions.size();
    worldPositions.resize(n);
    screen.resize(n);
    depths.resize(n);
    valid.resize(n);
    // One view direction per object: vertices that share a normal share a colour, so flat faces are filled
    // in one colour, which software rasterisers do several times faster than a blend.
    const glm::vec3 toEye = glm::normalize(view.eye - glm::vec3(m * glm::vec4(mr.mesh->center, 1.0f)));
    const int first = painter.VertexCount();
    for (std::size_t i = 0; i < n; ++i) {
      const glm::vec3 w = glm::vec3(m * glm::vec4(g.positions[i], 1.0f));
      worldPositions[i] = w;
      valid[i] = view.Project(w, screen[i], depths[i]) ? 1 : 0;
      const glm::vec3 normal = glm::normalize(normalMatrix * g.normals[i]) * handedness;
      painter.AddVertex(screen[i], ToSdl(view.flat ? base : Shade(base, normal, toEye)));
    }
    faces.clear();
    for (std::size_t t = 0; t + 2 < g.triangles.size(); t += 3) {
      const int a = g.triangles[t];
      const int b = g.triangles[t + 1];
      const int c = g.triangles[t + 2];
      const glm::vec3 wa = worldPositions[a];
      const glm::vec3 faceNormal = glm::cross(worldPositions[b] - wa, worldPositions[c] - wa) * handedness;
      if (glm::dot(faceNormal, view.eye - wa) <= 0.0f && !g.twoSided) continue;
      if (valid[a] && valid[b] && valid[c] && !OffGuard(screen[a]) && !OffGuard(screen[b]) && !OffGuard(screen[c])) {
        faces.push_back(Triangle{(depths[a] + depths[b] + depths[c]) / 3.0f, a, b, c});
      } else if (valid[a] || valid[b] || valid[c]) {
        Clip(a, b, c, first, view);
      }
    }
    if (faces.empty()) return;
    std::sort(faces.begin(), faces.end(), [](const Triangle& x, const Triangle& y) {
      if (x.depth != y.depth) return x.depth > y.depth;
      return x.a != y.a ? x.a < y.a : x.b < y.b;
    });
    used.assign(screen.size(), 0);
    for (const Triangle& f : faces) {
      used[static_cast<std::size_t>(f.a)] = used[static_cast<std::size_t>(f.b)] = used[static_cast<std::size_t>(f.c)] =
          1;
      painter.AddTriangle(first + f.a, first + f.b, first + f.c);
    }
    stats.triangles += static_cast<int>(faces.size());
    ++stats.meshes;
    Silhouette(first, screen.size());
    if (!mr.symbol.empty() && !view.flat) DrawSymbol(mr, *mr.mesh, m, view);
  }

  // The meshes under a model view, in its rectangle, from its own little camera; farther ones first.
  void DrawModelView(const engine::ModelView& mv, glm::vec4 rect) {
    View v;
    v.view = glm::lookAtLH(mv.eye, mv.target, glm::vec3(0.0f, 1.0f, 0.0f));
    v.viewProjection = glm::perspectiveLH_NO(glm::radians(mv.fieldOfView), rect.z / rect.w, 0.05f, 500.0f) * v.view;
    v.eye = mv.eye;
    const glm::mat3 axes = glm::transpose(glm::mat3(v.view));
    v.right = axes[0];
    v.up = axes[1];
    v.forward = axes[2];
    v.nearClip = 0.05f;
    v.pixels = pixels;
    v.viewport = rect;
    v.flat = mv.hidden;
    v.flatColor = mv.hiddenColor;
    modelMeshes.clear();
    CollectModelMeshes(mv.gameObject());
    items.clear();
    for (std::size_t i = 0; i < modelMeshes.size(); ++i) {
      const glm::mat4 m = RelativeMatrix(*modelMeshes[i], mv.transform());
      const glm::vec3 centre = glm::vec3(m * glm::vec4(modelMeshes[i]->mesh->center, 1.0f));
      const float depth = glm::dot(centre - v.eye, v.forward);
      items.push_back(Item{modelMeshes[i]->sortingLayer, depth, static_cast<int>(i), 0, static_cast<int>(i), 0});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const Item& item : items) {
      const engine::MeshRenderer& mr = *modelMeshes[static_cast<std::size_t>(item.owner)];
      DrawMesh(mr, RelativeMatrix(mr, mv.transform()), v);
    }
  }

  void CollectModelMeshes(const engine::GameObject& object) {
    for (const engine::Transform* child : object.transform().children()) {
      const engine::GameObject& o = child->gameObject();
      if (!o.activeSelf()) continue;
      if (const auto* mr = o.GetComponent<engine::MeshRenderer>();
          mr != nullptr && mr->enabled() && !mr->IsDestroyed() && mr->mesh != nullptr) {
        modelMeshes.push_back(mr);
      }
      CollectModelMeshes(o);
    }
  }

  // A mesh's matrix in the model view's own space: the UI element's canvas shift and scale stay out.
  static glm::mat4 RelativeMatrix(const engine::MeshRenderer& mr, const engine::Transform& root) {
    glm::mat4 m(1.0f);
    for (const engine::Transform* t = &mr.transform(); t != nullptr && t != &root; t = t->parent()) {
      m = t->LocalMatrix() * m;
    }
    return m;
  }

  // A triangle that crosses the near plane or reaches far off screen: the part in front of the camera and
  // near the screen, as a fan of new vertices. A floor that runs under the camera stays drawn to the bottom
  // edge, and no rasteriser sees coordinates far out of range.
  void Clip(int a, int b, int c, int first, const View& view) {
    const float limit = view.nearClip * 1.001f;
    clipIn.clear();
    const int corners[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
      const auto p = static_cast<std::size_t>(corners[k]);
      const auto q = static_cast<std::size_t>(corners[(k + 1) % 3]);
      const bool pIn = depths[p] >= limit;
      const bool qIn = depths[q] >= limit;
      if (pIn) clipIn.push_back(ClipVertex{screen[p], painter.Vertex(first + static_cast<int>(p)).color, depths[p]});
      if (pIn == qIn) continue;
      const float t = (limit - depths[p]) / (depths[q] - depths[p]);
      glm::vec2 point;
      float depth = 0.0f;
      (void)view.Project(glm::mix(worldPositions[p], worldPositions[q], t), point, depth);
      clipIn.push_back(ClipVertex{point,
                                  MixColor(painter.Vertex(first + static_cast<int>(p)).color,
                                           painter.Vertex(first + static_cast<int>(q)).color, t),
                                  limit});
    }
    // A guard band of a screen's size around the screen.
    const float guardX = pixels.x;
    const float guardY = pixels.y;
    const glm::vec3 planes[4] = {
        {1, 0, guardX}, {-1, 0, pixels.x + guardX}, {0, 1, guardY}, {0, -1, pixels.y + guardY}};
    for (const glm::vec3& plane : planes) {
      // Keeps the side where plane.x * x + plane.y * y + plane.z >= 0.
      clipOut.clear();
      const std::size_t n = clipIn.size();
      for (std::size_t k = 0; k < n; ++k) {
        const ClipVertex& p = clipIn[k];
        const ClipVertex& q = clipIn[(k + 1) % n];
        const float dp = plane.x * p.point.x + plane.y * p.point.y + plane.z;
        const float dq = plane.x * q.point.x + plane.y * q.point.y + plane.z;
        if (dp >= 0.0f) clipOut.push_back(p);
        if ((dp >= 0.0f) == (dq >= 0.0f)) continue;
        const float t = dp / (dp - dq);
        clipOut.push_back(ClipVertex{glm::mix(p.point, q.point, t), MixColor(p.color, q.color, t),
                                     p.depth + (q.depth - p.depth) * t});
      }
      clipIn.swap(clipOut);
      if (clipIn.size() < 3) return;
    }
    const int base = static_cast<int>(screen.size());
    float depth = 0.0f;
    // Clipped neighbours no longer share their edge's end points; grown by a pixel they leave no seam.
    glm::vec2 middle(0.0f);
    for (const ClipVertex& v : clipIn) middle += v.point;
    middle /= static_cast<float>(clipIn.size());
    for (ClipVertex& v : clipIn) {
      const glm::vec2 away = v.point - middle;
      const float length = glm::length(away);
      if (length > 1e-3f) v.point += away / length;
    }
    for (const ClipVertex& v : clipIn) {
      painter.AddVertex(v.point, v.color);
      screen.push_back(v.point);
      depths.push_back(v.depth);
      worldPositions.push_back(glm::vec3(0.0f));
      depth += v.depth;
    }
    depth /= static_cast<float>(clipIn.size());
    for (int k = 1; k + 1 < static_cast<int>(clipIn.size()); ++k) {
      faces.push_back(Triangle{depth, base, base + k, base + k + 1});
    }
  }

  static SDL_Color MixColor(SDL_Color x, SDL_Color y, float t) {
    auto mix = [t](Uint8 u, Uint8 v) { return static_cast<Uint8>(std::lround(u + (v - u) * t)); };
    return SDL_Color{mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
  }

  [[nodiscard]] bool OffGuard(glm::vec2 p) const {
    return p.x < -pixels.x || p.x > 2.0f * pixels.x || p.y < -pixels.y || p.y > 2.0f * pixels.y;
  }

  // Every shape is convex, so its outline on screen is the hull of its visible vertices; a soft fringe
  // along it smooths the object's edge against whatever lies behind.
  void Silhouette(int first, std::size_t n) {
    candidates.clear();
    for (std::size_t i = 0; i < n; ++i) {
      if (used[i] != 0) candidates.push_back(static_cast<int>(i));
    }
    if (candidates.size() < 3) return;
    std::sort(candidates.begin(), candidates.end(), [this](int a, int b) {
      const glm::vec2 p = screen[static_cast<std::size_t>(a)];
      const glm::vec2 q = screen[static_cast<std::size_t>(b)];
      return p.x != q.x ? p.x < q.x : p.y < q.y;
    });
    auto cross = [this](int o, int a, int b) {
      const glm::vec2 po = screen[static_cast<std::size_t>(o)];
      const glm::vec2 pa = screen[static_cast<std::size_t>(a)];
      const glm::vec2 pb = screen[static_cast<std::size_t>(b)];
      return (pa.x - po.x) * (pb.y - po.y) - (pa.y - po.y) * (pb.x - po.x);
    };
    hull.clear();
    for (int pass = 0; pass < 2; ++pass) {
      const std::size_t floor = hull.size();
      for (std::size_t k = 0; k < candidates.size(); ++k) {
        const int p = pass == 0 ? candidates[k] : candidates[candidates.size() - 1 - k];
        while (hull.size() >= floor + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0.0f) hull.pop_back();
        hull.push_back(p);
      }
      hull.pop_back();
    }
    if (hull.size() < 3) return;
    hullPoints.clear();
    for (int& h : hull) {
      hullPoints.push_back(screen[static_cast<std::size_t>(h)]);
      h += first;
    }
    painter.Fringe(hull, painter.fringe, Painter::OutwardSign(hullPoints));
  }

  struct Face {
    glm::vec3 centre;
    glm::vec3 normal;
    float half;  // of the symbol, world units
  };

  // The face of the shape that the camera sees best, where the symbol is printed.
  static Face SymbolFace(const engine::Mesh& mesh, const glm::mat4& m, const View& view) {
    const glm::vec3 axes[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
    const glm::vec3 scale{glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
    const glm::vec3 dir[3] = {axes[0] / std::max(scale.x, 1e-9f), axes[1] / std::max(scale.y, 1e-9f),
                              axes[2] / std::max(scale.z, 1e-9f)};
    const glm::vec3 centre = glm::vec3(m * glm::vec4(mesh.center, 1.0f));
    const glm::vec3 extent = glm::abs(mesh.size) * scale;  // full sizes along the object's axes
    auto toEye = [&](glm::vec3 p) { return glm::normalize(view.eye - p); };
    switch (mesh.shape) {
      case engine::Mesh::Shape::Sphere: {
        const float radius = std::abs(mesh.size.x) * 0.5f * std::max({scale.x, scale.y, scale.z});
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
        const float capScore = std::abs(capFacing) * radius * radius * kPi;
        glm::vec3 side = d - a * glm::dot(a, d);
        const float sideLength = glm::length(side);
        const float sideScore = sideLength * 2.0f * radius * 2.0f * half;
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
        return {centre + dir[1] * up, dir[1], std::min(extent.x, extent.z) * 0.35f};
      }
    }
    return {centre, dir[1], 0.0f};
  }

  void DrawSymbol(const engine::MeshRenderer& mr, const engine::Mesh& mesh, const glm::mat4& m, const View& view) {
    const SymbolShape* shape = FindSymbol(mr.symbol);
    if (shape == nullptr) {
      if (unknownSymbols.insert(mr.symbol).second) engine::Log::Warning("unknown symbol \"" + mr.symbol + "\"");
      return;
    }
    const Face face = SymbolFace(mesh, m, view);
    if (face.half <= 0.0f || glm::dot(face.normal, view.eye - face.centre) <= 0.0f) return;
    // The symbol's up is the camera's up laid onto the face, so it reads upright on screen.
    glm::vec3 up = view.up - face.normal * glm::dot(face.normal, view.up);
    if (glm::length(up) < 1e-3f) up = view.forward - face.normal * glm::dot(face.normal, view.forward);
    up = glm::normalize(up);
    const glm::vec3 right = glm::normalize(glm::cross(up, face.normal)) *
                            (glm::dot(glm::cross(up, face.normal), view.right) >= 0.0f ? 1.0f : -1.0f);
    const int first = painter.VertexCount();
    const SDL_Color colour = ToSdl(mr.symbolColor, mr.material != nullptr ? mr.material->color().a : 1.0f);
    hullPoints.clear();
    for (const glm::vec2& q : shape->points) {
      const glm::vec3 w = face.centre + right * (q.x * face.half) - up * (q.y * face.half);
      glm::vec2 s;
      float depth = 0.0f;
      // Part of it behind the camera: leave the symbol out (its vertices stay unused).
      if (!view.Project(w, s, depth)) return;
      hullPoints.push_back(s);
      painter.AddVertex(s, colour);
    }
    for (std::size_t t = 0; t + 2 < shape->triangles.size(); t += 3) {
      painter.AddTriangle(first + shape->triangles[t], first + shape->triangles[t + 1],
                          first + shape->triangles[t + 2]);
    }
    // Outer outlines have positive area in symbol space; a mirrored projection flips every sign.
    const auto& c0 = shape->contours.front();
    const float sign =
        Painter::SignedArea(
            std::span(hullPoints).subspan(static_cast<std::size_t>(c0.first), static_cast<std::size_t>(c0.count))) >=
                0.0f
            ? 1.0f
            : -1.0f;
    for (const auto& c : shape->contours) {
      contour.clear();
      for (int k = 0; k < c.count; ++k) contour.push_back(first + c.first + k);
      painter.Fringe(contour, painter.fringe, sign);
    }
  }

  void DrawParticle(const engine::ParticleSystem& ps, const engine::ParticleSystem::Particle& p, const View& view) {
    const float life = ps.settings.lifetime;
    const float fade = std::clamp((life - p.age) / 0.4f, 0.0f, 1.0f);
    if (fade <= 0.0f) return;
    const glm::mat3 spin = glm::mat3_cast(glm::angleAxis(p.angle, p.spinAxis));
    const float h = ps.settings.size * 0.5f;
    // Confetti: a little longer than wide.
    const glm::vec3 e1 = spin * glm::vec3(h * 1.3f, 0.0f, 0.0f);
    const glm::vec3 e2 = spin * glm::vec3(0.0f, 0.0f, h * 0.8f);
    const glm::vec3 normal = spin * glm::vec3(0.0f, 1.0f, 0.0f);
    // Lit on both sides, so a flake flashes as it turns.
    const float light = 0.55f + 0.6f * std::abs(glm::dot(normal, kLight));
    const Color c{p.color.r * light, p.color.g * light, p.color.b * light, p.color.a * fade};
    const SDL_Color colour = ToSdl(c);
    const glm::vec3 corners[4] = {p.position - e1 - e2, p.position + e1 - e2, p.position + e1 + e2,
                                  p.position - e1 + e2};
    glm::vec2 s[4];
    for (int i = 0; i < 4; ++i) {
      float depth = 0.0f;
      if (!view.Project(corners[i], s[i], depth)) return;
    }
    const int first = painter.VertexCount();
    for (const glm::vec2& v : s) painter.AddVertex(v, colour);
    painter.AddTriangle(first, first + 1, first + 2);
    painter.AddTriangle(first, first + 2, first + 3);
    stats.triangles += 2;
    ++stats.particles;
  }

  // --- the UI ------------------------------------------------------------------------------------

  void DrawCanvases(const engine::World& world) {
    engine::CanvasesInDrawOrder(world, canvases);
    for (const engine::Canvas* canvas : canvases) {
      const glm::vec2 unit = pixels / glm::max(canvas->referenceResolution, glm::vec2(1.0f));
      const engine::GameObject& root = canvas->gameObject();
      const float alpha = root.parent() != nullptr ? engine::EffectiveAlpha(*root.parent()) : 1.0f;
      DrawNode(root, unit, alpha);
    }
  }

  void DrawNode(const engine::GameObject& object, glm::vec2 unit, float alpha) {
    if (!object.activeSelf()) return;
    for (const auto& c : object.components()) {
      const auto* group = dynamic_cast<const engine::CanvasGroup*>(c.get());
      if (group != nullptr && !group->IsDestroyed() && group->enabled()) alpha *= group->alpha;
    }
    if (alpha <= 0.0f) return;
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
      for (const auto& c : object.components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (const auto* image = dynamic_cast<const engine::Image*>(c.get())) {
          DrawImage(*image, *rect, unit, alpha);
        } else if (const auto* model = dynamic_cast<const engine::ModelView*>(c.get())) {
          const glm::vec4 r = rect->CanvasRect();
          if (r.z > 0.0f && r.w > 0.0f && alpha > 0.5f) {
            DrawModelView(*model, {r.x * unit.x, r.y * unit.y, r.z * unit.x, r.w * unit.y});
          }
        } else if (const auto* label = dynamic_cast<const engine::Text*>(c.get())) {
          const glm::vec4 r = rect->CanvasRect();
          TextPlacement at;
          at.rect = {r.x * unit.x, r.y * unit.y, r.z * unit.x, r.w * unit.y};
          at.scale = rect->CanvasScale();
          at.pixelsPerUnit = unit.y;
          at.alpha = alpha;
          text.Draw(*label, at, painter);
        }
      }
    }
    for (const engine::Transform* child : object.transform().children()) DrawNode(child->gameObject(), unit, alpha);
  }

  void DrawImage(const engine::Image& image, const engine::RectTransform& rect, glm::vec2 unit, float alpha) {
    const float a = image.color.a * alpha;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (a <= 0.0f || fill <= 0.0f) return;
    const glm::vec4 c = rect.CanvasRect();
    const glm::vec4 r{c.x * unit.x, c.y * unit.y, c.z * unit.x, c.w * unit.y};
    if (r.z <= 0.0f || r.w <= 0.0f) return;
    const glm::vec2 scale = rect.CanvasScale() * unit;

    if (!image.sprite.empty()) {
      if (const SpriteCache::Sprite* sprite = sprites.Get(renderer, image.sprite)) {
        DrawSprite(image, *sprite, r, fill, alpha);
        return;
      }
    }
    ShapeOutline(image.shape, r, image.cornerRadius * std::min(scale.x, scale.y), outline);
    if (fill < 1.0f) {
      switch (image.fillMethod) {
        case engine::Image::FillMethod::Horizontal:
          ClipConvex(outline, {1.0f, 0.0f}, r.x + r.z * fill, clipScratch);
          break;
        case engine::Image::FillMethod::Vertical:
          ClipConvex(outline, {0.0f, -1.0f}, -(r.y + r.w * (1.0f - fill)), clipScratch);
          break;
        case engine::Image::FillMethod::Radial:
          RadialWedge(outline, {r.x + r.z * 0.5f, r.y + r.w * 0.5f}, fill, clipScratch);
          break;
      }
    }
    if (outline.size() < 3) return;
    if (image.shadow > 0.0f) {
      const float blur = image.shadow * unit.y;
      for (glm::vec2& p : outline) p.y += blur * 0.35f;
      painter.Shadow(outline, ToSdl(Color{0.0f, 0.0f, 0.0f, 0.30f}, a), blur);
      for (glm::vec2& p : outline) p.y -= blur * 0.35f;
    }
    const bool soft = image.shape != engine::Image::Shape::Rectangle;
    painter.FillConvex(outline, ToSdl(image.color, alpha), soft);
  }

  void DrawSprite(const engine::Image& image, const SpriteCache::Sprite& sprite, glm::vec4 r, float fill, float alpha) {
    painter.Flush();
    const SDL_Color tint = ToSdl(image.color, alpha);
    SDL_SetTextureColorMod(sprite.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sprite.texture, tint.a);
    const float w = static_cast<float>(sprite.width);
    const float h = static_cast<float>(sprite.height);
    if (fill >= 1.0f || image.fillMethod == engine::Image::FillMethod::Horizontal) {
      const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(w * fill))), sprite.height};
      const SDL_FRect dst{r.x, r.y, r.z * fill, r.w};
      SDL_RenderCopyF(renderer, sprite.texture, &src, &dst);
      return;
    }
    if (image.fillMethod == engine::Image::FillMethod::Vertical) {
      const int shown = std::max(1, static_cast<int>(std::lround(h * fill)));
      const SDL_Rect src{0, sprite.height - shown, sprite.width, shown};
      const SDL_FRect dst{r.x, r.y + r.w * (1.0f - fill), r.z, r.w * fill};
      SDL_RenderCopyF(renderer, sprite.texture, &src, &dst);
      return;
    }
    ShapeOutline(engine::Image::Shape::Rectangle, r, 0.0f, outline);
    RadialWedge(outline, {r.x + r.z * 0.5f, r.y + r.w * 0.5f}, fill, clipScratch);
    // Geometry takes its tint from the vertices.
    SDL_SetTextureColorMod(sprite.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sprite.texture, 255);
    const int first = painter.VertexCount();
    for (const glm::vec2& p : outline) painter.AddVertex(p, tint, {(p.x - r.x) / r.z, (p.y - r.y) / r.w});
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) painter.AddTriangle(first, first + i, first + i + 1);
    painter.Flush(sprite.texture);
  }
};

SceneRenderer::SceneRenderer(std::filesystem::path dataFolder) : impl_(std::make_unique<Impl>(dataFolder)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(const engine::World& world, SDL_Renderer* renderer, glm::ivec2 pixels) {
  impl_->Draw(world, renderer, pixels);
}

void SceneRenderer::DrawCapture(const engine::World& world, const engine::Camera& camera, SDL_Renderer* renderer,
                                glm::ivec2 pixels, const engine::Color& clear) {
  impl_->DrawCapture(world, camera, renderer, pixels, clear);
}

void SceneRenderer::ReleaseTextures() { impl_->Release(); }

SceneRenderer::Stats SceneRenderer::stats() const { return impl_->stats; }

}  // namespace platform
