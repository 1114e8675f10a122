#pragma once

#include <string>

#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Text;
}

namespace pinlock {

// A fixed text of the interface in the current language: the translation of m_key between an
// untranslated prefix and suffix (icons, the coin tag). Follows every language change at once, also
// while its panel is hidden.
class TranslatedTextRenderer : public engine::Component {
 public:
  struct Settings {
    std::string key;
    std::string prefix;
    std::string suffix;
  };

  TranslatedTextRenderer() = default;
  explicit TranslatedTextRenderer(Settings settings, engine::Text* text = nullptr)
      : m_key(std::move(settings.key)),
        m_prefix(std::move(settings.prefix)),
        m_suffix(std::move(settings.suffix)),
        m_text(text) {}

  std::string m_key;
  std::string m_prefix;
  std::string m_suffix;
  engine::Text* m_text = nullptr;  // the text on its own object when not set

  void Sync();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Watched<engine::Text> text_;
};

}  // namespace pinlock
