#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/component.hpp"
#include "engine/input.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace pinlock {

// Plays the game from a keyboard through the touch path: 1 to 9 and 0 touch the offered pins in order,
// Backspace the last pin placed in the active line, Enter and Space the focused button. Tab, Shift-Tab
// and the arrows move the focus through the buttons a touch can reach now (the open panel's, or the
// HUD's), shown as a ring that the first key brings up and a pointer's touch puts away. Escape is the
// back key's.
class KeyboardPlay final : public engine::Component {
 public:
  // The focus ring's four edges; made by the scene step that adds this.
  std::vector<engine::GameObject*> m_ring;

  // The buttons a touch at their centre would press now, in reading order (rows top to bottom, then
  // left to right).
  static void ReachableButtons(const engine::World& world, std::vector<engine::Button*>& out);

  [[nodiscard]] engine::Button* focused() const;
  [[nodiscard]] bool ringShown() const { return shown_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnKey(engine::Key key);
  void OnTouch(glm::vec2 position);
  void Touch(glm::vec2 canvasPoint);
  void TouchTarget(const char* kind, int argument);
  void MoveFocus(engine::Key key);
  void PlaceRing();

  Watched<engine::Button> focus_;
  std::vector<engine::Button*> reachable_;
  std::vector<glm::vec2> ownTouches_;  // touches this sent that have not come back round yet
  bool shown_ = false;
};

}  // namespace pinlock
