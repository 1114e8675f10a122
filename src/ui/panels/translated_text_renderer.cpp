/*
 * Sync composes the whole text anew on enabling and on each language change, so a changed key,
 * prefix or suffix shows at the next of these, or at once if the caller runs Sync itself.
 */
#include "ui/panels/translated_text_renderer.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "services/localization.hpp"
#include "services/translation_helper.hpp"

namespace pinlock {

void TranslatedTextRenderer::Awake() {
  Localization::Shared().LanguageChanged().Subscribe([this](const std::string&) { Sync(); }).AddTo(*this);
}

void TranslatedTextRenderer::OnEnable() { Sync(); }

void TranslatedTextRenderer::Sync() {
  if (m_text == nullptr) m_text = gameObject().GetComponent<engine::Text>();
  if (text_.target() != m_text) text_ = Watched<engine::Text>(m_text);
  if (engine::Text* text = text_.get()) text->text = m_prefix + TranslationHelper::T(m_key) + m_suffix;
}

}  // namespace pinlock
