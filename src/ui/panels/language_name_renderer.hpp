#pragma once

#include <string>

#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Text;
}

namespace pinlock {

// The language the texts are in, by its own name ("Français"). The language setting makes it the
// localization's current one as it is toggled, so this changes together with every other text.
class LanguageNameRenderer : public engine::Component {
 public:
  LanguageNameRenderer() = default;
  explicit LanguageNameRenderer(engine::Text* text) : m_text(text) {}

  engine::Text* m_text = nullptr;  // the text on its own object when not set

  void Sync(const std::string& language);

  // The display name of a language of the localization; the code itself when it has none.
  [[nodiscard]] static std::string DisplayName(const std::string& language);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Watched<engine::Text> text_;
};

}  // namespace pinlock
