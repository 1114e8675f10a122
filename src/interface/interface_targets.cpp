/*
 * Maps names to the interface's buttons and answers script lookups with a point to touch. Builders
 * fill the map through Add; the resolver set up in Awake then goes through Find and IsOnScreen at
 * each request, so it reflects the button's state at that moment. Buttons are held through
 * Watched, not owned.
 */
#include "interface/interface_targets.hpp"

#include "engine/game_object.hpp"
#include "engine/script_targets.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"

namespace pinlock {

// The resolver captures `this`, so AddTo ties its registration to this component's life.
void InterfaceButtonTargets::Awake() {
  engine::ScriptTargets::RegisterCanvas("button", [this](const std::string& name) -> std::optional<glm::vec2> {
    engine::Button* button = Find(name);
    if (button == nullptr || !IsOnScreen(*button)) return std::nullopt;
    const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    const glm::vec4 r = rect->CanvasRect();
    // CanvasRect gives x, y, width and height: (100, 40, 164, 88) has its centre at (182, 84).
    return glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  }).AddTo(*this);
}

void InterfaceButtonTargets::Add(std::string_view name, engine::Button& button) {
  buttons_.insert_or_assign(std::string(name), Watched<engine::Button>(&button));
}

engine::Button* InterfaceButtonTargets::Find(std::string_view name) const {
  const auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second.get();
}

// The view points into the map's key. A button added under two names gets the alphabetically
// first.
std::string_view InterfaceButtonTargets::NameOf(const engine::Button& button) const {
  for (const auto& [name, watched] : buttons_) {
    if (watched.get() == &button) return name;
  }
  return {};
}

bool InterfaceButtonTargets::IsOnScreen(const engine::Button& button) {
  if (!button.IsInteractable() || !engine::AcceptsTouches(button.gameObject())) return false;
  if (engine::EffectiveAlpha(button.gameObject()) <= 0.5f) return false;
  // A panel still sliding in is pressable only once its button's centre is on the canvas.
  const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return false;
  const glm::vec4 r = rect->CanvasRect();
  const glm::vec2 centre(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  const glm::vec2 canvas = engine::Canvas{}.referenceResolution;
  // The borders count as on the canvas.
  return centre.x >= 0.0f && centre.y >= 0.0f && centre.x <= canvas.x && centre.y <= canvas.y;
}

InterfaceButtonTargets* InterfaceButtonTargets::Of(const engine::World& world) {
  return world.FindObjectOfType<InterfaceButtonTargets>();
}

}  // namespace pinlock
