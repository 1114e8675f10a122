/*
 * Maps target names to resolver callbacks and turns a script's name and argument into a viewport
 * point or an error text. Registering stores a resolver under a fresh id, and the returned
 * subscription removes it. Resolve looks the name up, falls back to a search of the canvases for
 * "ui", and projects world positions through a live camera. The registry is static and unlocked,
 * so every world shares it and its callers must stay on one thread.
 */
#include "engine/script_targets.hpp"

#include <map>
#include <variant>
#include <vector>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"

namespace engine {
namespace {

struct Entry {
  std::variant<ScriptTargets::WorldResolver, ScriptTargets::CanvasResolver> resolve;
  std::uint64_t id = 0;
};

std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> registry;
  return registry;
}

std::uint64_t g_nextId = 1;

template <class R>
Subscription Add(const std::string& name, R resolve) {
  // Two registrations of "pin" get, say, ids 1 and 2; ending the first then finds 2 stored and
  // erases nothing.
  const std::uint64_t id = g_nextId++;
  Registry()[name] = Entry{std::move(resolve), id};
  // Only this registration is removed: a newer one of the same name stays.
  return Subscription([name, id] {
    auto it = Registry().find(name);
    if (it != Registry().end() && it->second.id == id) Registry().erase(it);
  });
}

const Camera* LiveCamera(const World& world) {
  std::vector<Camera*> cameras;
  world.FindObjectsOfType(cameras);
  for (const Camera* c : cameras) {
    if (c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

// The last element of that name in draw order, so the one on top.
const RectTransform* FindElement(const GameObject& object, const std::string& name) {
  // An inactive object hides its whole subtree, so the walk stops here.
  if (!object.activeSelf()) return nullptr;
  const RectTransform* found = nullptr;
  if (object.name() == name) found = object.GetComponent<RectTransform>();
  for (const Transform* child : object.transform().children()) {
    if (const RectTransform* later = FindElement(child->gameObject(), name)) found = later;
  }
  return found;
}

std::optional<glm::vec2> UiElementCentre(const World& world, const std::string& name, glm::vec2 viewport) {
  std::vector<Canvas*> canvases;
  CanvasesInDrawOrder(world, canvases);
  // Walked from the last drawn canvas back, so a match on an upper canvas wins over one beneath.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (const RectTransform* rect = FindElement((*it)->gameObject(), name)) {
      const glm::vec4 r = rect->CanvasRect();
      // Scales the centre from reference units to viewport pixels: with a 1000 by 500 reference
      // and a 2000 by 1000 viewport, a rect at (100, 50) sized 200 by 100 has its centre at (200,
      // 100) and gives (400, 200).
      return glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f) * viewport / (*it)->referenceResolution;
    }
  }
  return std::nullopt;
}

}  // namespace

Subscription ScriptTargets::RegisterWorld(const std::string& name, WorldResolver resolve) {
  return Add(name, std::move(resolve));
}

Subscription ScriptTargets::RegisterCanvas(const std::string& name, CanvasResolver resolve) {
  return Add(name, std::move(resolve));
}

bool ScriptTargets::Has(const std::string& name) { return Registry().contains(name); }

ScriptTargets::Resolved ScriptTargets::Resolve(const World& world, const std::string& name, const std::string& argument,
                                               glm::vec2 viewport) {
  auto it = Registry().find(name);
  if (it == Registry().end() && name == "ui") {
    std::optional<glm::vec2> point = UiElementCentre(world, argument, viewport);
    if (!point) return {std::nullopt, "no active UI element is named \"" + argument + "\""};
    return {point, {}};
  }
  if (it == Registry().end()) return {std::nullopt, "no target kind \"" + name + "\" is registered"};
  // Copied: a resolver may register or unregister targets itself.
  const Entry entry = it->second;
  const std::string what = name + " " + argument;
  if (const auto* canvas = std::get_if<CanvasResolver>(&entry.resolve)) {
    std::optional<glm::vec2> point = (*canvas)(argument);
    if (!point) return {std::nullopt, "there is no " + what};
    return {point, {}};
  }
  // An entry holds one of two resolver types, so once the canvas case has returned, this get finds
  // the world one.
  const std::optional<glm::vec3> position = std::get<WorldResolver>(entry.resolve)(argument);
  if (!position) return {std::nullopt, "there is no " + what};
  const Camera* camera = LiveCamera(world);
  if (camera == nullptr) return {std::nullopt, "no live camera to see " + what};
  const glm::vec3 screen = camera->WorldToScreenPoint(*position, viewport);
  // A point exactly at the near clip distance is refused too.
  if (screen.z <= camera->nearClip) return {std::nullopt, what + " is behind the camera"};
  return {glm::vec2(screen.x, screen.y), {}};
}

}  // namespace engine
