#include "ui/panels/progress_durability_renderer.hpp"

#include "engine/ui/text.hpp"
#include "services/text_keys.hpp"
#include "ui/panels/translated_text_renderer.hpp"

namespace pinlock {

void ProgressDurabilityRenderer::Start() { Sync(CurrentProgressDurability()); }

// The page's answer comes between frames, whenever the browser gives it.
void ProgressDurabilityRenderer::Update() {
  if (const ProgressDurability now = CurrentProgressDurability(); now != m_shown) Sync(now);
}

void ProgressDurabilityRenderer::Sync(ProgressDurability durability) {
  m_shown = durability;
  TranslatedTextRenderer* text = m_text.get();
  if (text == nullptr) return;
  const bool said = durability != ProgressDurability::unknown;
  if (said) {
    text->m_key = std::string(durability == ProgressDurability::kept ? text::SETTINGS_PROGRESS_KEPT
                                                                     : text::SETTINGS_PROGRESS_MAY_BE_CLEARED);
    text->Sync();
  }
  // Hidden, not switched off: it still follows the language while nothing has been said.
  if (text->m_text != nullptr && text->m_text->enabled() != said) text->m_text->SetEnabled(said);
}

}  // namespace pinlock
