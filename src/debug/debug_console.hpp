#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "board/object_template.hpp"
#include "engine/color.hpp"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace pinlock {

class Nbl;

// The developer console's brain: whether this device is allowlisted, and the buttons and text lines
// it shows. Buttons are laid out in rows of `kColumns` in the order they are added.
class DebugConsole {
 public:
  using TextProducer = std::function<std::string()>;
  static constexpr int kColumns = 3;
  static constexpr glm::vec2 kCell{200.0f, 84.0f};  // canvas pixels per button, spacing included

  DebugConsole(const std::vector<std::string>& deviceIds, engine::Transform* buttonTr, ObjectTemplate buttonTemplate,
               engine::Text* text);

  [[nodiscard]] bool active() const noexcept { return m_active; }

  // True when this device's digest is in `deviceIds`, compared exactly; logs the digest, which is
  // what a developer adds to the allowlist.
  [[nodiscard]] bool DisplayConsole(const std::vector<std::string>& deviceIds) const;
  // The same test without the log line, for deciding whether to build a console at all.
  [[nodiscard]] static bool IsAllowed(const std::vector<std::string>& deviceIds);
  // SHA-1 of the text's bytes as upper-case hex pairs joined by "-" ("AB-01-...").
  [[nodiscard]] static std::string Sha1Sum2(std::string_view str);
  // The digest the allowlist holds for a device identifier: Sha1Sum2 without the dashes.
  [[nodiscard]] static std::string DeviceDigest(std::string_view deviceId);
  // This device's identifier, as the save knows it.
  [[nodiscard]] static std::string DeviceIdentifier();

  // A copy of the template under the button parent, tinted `color` at half opacity.
  void AddButton(std::string_view label, engine::Color color, std::function<void()> action);
  void AddText(TextProducer callback);
  void UpdateText();

 private:
  Nbl& l;
  bool m_active = false;
  engine::Transform* m_buttonTr = nullptr;
  ObjectTemplate m_buttonTemplate;
  engine::Text* m_text = nullptr;
  std::vector<TextProducer> m_textWriter;
  int buttonCount_ = 0;
  std::string shown_;
};

}  // namespace pinlock
