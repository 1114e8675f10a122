/*
 * Writes the display name of the current language into a text. Awake follows language changes, and
 * each enable syncs again with the localization's current language; both end in Sync.
 */
#include "ui/panels/language_name_renderer.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "services/localization.hpp"

namespace pinlock {

void LanguageNameRenderer::Awake() {
  Localization::Shared()
      .LanguageChanged()
      .Subscribe([this](const std::string& language) { Sync(language); })
      .AddTo(*this);
}

void LanguageNameRenderer::OnEnable() { Sync(Localization::Shared().CurrentLanguage()); }

void LanguageNameRenderer::Sync(const std::string& language) {
  if (m_text == nullptr) m_text = gameObject().GetComponent<engine::Text>();
  // m_text is public and may be replaced, so the watch is renewed whenever it points elsewhere.
  if (text_.target() != m_text) text_ = Watched<engine::Text>(m_text);
  if (engine::Text* text = text_.get()) text->text = DisplayName(language);
}

std::string LanguageNameRenderer::DisplayName(const std::string& language) {
  for (const Localization::Language& l : Localization::Shared().languages()) {
    if (l.name == language && !l.displayName.empty()) return l.displayName;
  }
  return language;
}

}  // namespace pinlock
