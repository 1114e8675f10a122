/*
 * Writes a level's title into a text when enabled, when a level is published and when the language
 * changes. All three go through Sync, which remembers the number so that a language change can
 * translate it again.
 */
#include "ui/panels/level_number_renderer.hpp"

#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "services/localization.hpp"
#include "services/translation_helper.hpp"

namespace pinlock {

void LevelNumberRenderer::OnEnable() {
  if (m_title == nullptr) m_title = gameObject().GetComponent<engine::Text>();
  Sync(MasterDux::State()->level->number());
  if (m_keepSync) {
    // Ends at disable, so subscribing again in OnEnable does not stack up subscriptions.
    MasterDux::Subject()
        .Select([](const MasterDux::Published& state) { return state->level->number(); })
        .Subscribe([this](const std::int32_t& number) { Sync(number); })
        .AddToDisable(*this);
  }
}

void LevelNumberRenderer::Awake() {
  // Also while disabled, so that a hidden panel's title is never stale.
  Localization::Shared()
      .LanguageChanged()
      .Subscribe([this](const std::string&) {
        // Until the first Sync there is no number to translate, only the initial 0.
        if (hasShown_) Sync(shown_);
      })
      .AddTo(*this);
}

void LevelNumberRenderer::Sync(std::int32_t number) {
  shown_ = number;
  hasShown_ = true;
  if (title_.target() != m_title) title_ = Watched<engine::Text>(m_title);
  if (engine::Text* title = title_.get()) title->text = TranslationHelper::GetLevelWithNumnber(number);
}

}  // namespace pinlock
