/*
 * Each path to the title, being enabled, a published level or a language change, ends in Sync,
 * which remembers what it was given so that the language listener can repeat it without asking the
 * puzzle store.
 */
#include "ui/panels/level_number_renderer.hpp"

#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "services/localization.hpp"
#include "services/text_keys.hpp"
#include "services/translation_helper.hpp"

namespace pinlock {

void LevelNumberRenderer::OnEnable() {
  if (m_title == nullptr) m_title = gameObject().GetComponent<engine::Text>();
  const LevelPtr& level = MasterDux::State()->level;
  Sync(level->number(), level->isDaily());
  // The subscription ends when the component is disabled, so each OnEnable makes a new one.
  if (m_keepSync) {
    MasterDux::Subject()
        .Select([](const MasterDux::Published& state) { return state->level; })
        .Subscribe([this](const LevelPtr& now) { Sync(now->number(), now->isDaily()); })
        .AddToDisable(*this);
  }
}

void LevelNumberRenderer::Awake() {
  // Also while disabled, so that a hidden panel's title is never stale.
  Localization::Shared()
      .LanguageChanged()
      .Subscribe([this](const std::string&) {
        // Before the first Sync there is nothing to translate, and the defaults would put level 0
        // on show.
        if (hasShown_) Sync(shown_, shownDaily_);
      })
      .AddTo(*this);
}

void LevelNumberRenderer::Sync(std::int32_t number, bool daily) {
  shown_ = number;
  shownDaily_ = daily;
  hasShown_ = true;
  if (title_.target() != m_title) title_ = Watched<engine::Text>(m_title);
  if (engine::Text* title = title_.get()) {
    title->text = daily ? TranslationHelper::T(text::DAILY_HUD_TITLE) : TranslationHelper::GetLevelWithNumnber(number);
  }
}

}  // namespace pinlock
