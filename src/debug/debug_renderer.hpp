#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/object_template.hpp"
#include "debug/debug_console.hpp"
#include "engine/component.hpp"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace pinlock {

// The developer console in the game scene, for allowlisted devices only: on any other device it
// destroys its own object as it starts. Its buttons act through the same stores the game uses.
class DebugRenderer final : public engine::Component {
 public:
  static constexpr std::int32_t kCoinsAdded = 500;

  engine::GameObject* m_content = nullptr;  // the panel of buttons and text, hidden at start
  engine::Text* m_text = nullptr;
  engine::Transform* m_buttonList = nullptr;
  ObjectTemplate m_buttonTemplate;
  std::unique_ptr<DebugConsole> m_console;
  std::int32_t m_level = 0;              // the level the level buttons choose
  std::vector<std::string> m_allowlist;  // device digests
  engine::GameObject* m_fps = nullptr;   // optional frame-rate readout, switched by its button
  bool m_openAtStart = false;

  // Shows the panel when it is hidden, hides it when it is shown.
  void Toggle();
  // For the command line: every console built from now on opens its panel at start.
  static void SetOpenAtStart(bool open) noexcept;
  [[nodiscard]] static bool OpenAtStart() noexcept;

  // What the level buttons do; the last stores and opens the chosen level (level 1 when the choice
  // is below 1: there is no level before the first).
  void ChangeLevel(std::int32_t by) noexcept { m_level += by; }
  void SaveLevel();

 protected:
  void Start() override;
  void Update() override;

 private:
  void AddButtons();
};

}  // namespace pinlock
