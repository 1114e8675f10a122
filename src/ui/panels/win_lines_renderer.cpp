/*
 * Reads the level number and line counts from the live puzzle state on enabling and keeps them, so
 * that a language change can word them again without reading a board that may have moved on. A
 * level of 0 means there is nothing to show.
 */
#include "ui/panels/win_lines_renderer.hpp"

#include "core/master_dux.hpp"
#include "engine/ui/text.hpp"
#include "services/localization.hpp"
#include "services/text_keys.hpp"
#include "services/translation_helper.hpp"

namespace pinlock {

std::string WinLinesRenderer::Words(std::int32_t level, std::int32_t used, std::int32_t total) {
  std::string words = TranslationHelper::GetLevelWithNumnber(level);
  if (used < 1 || total < 1) return words;
  std::string how = TranslationHelper::T(text::SUCCESS_IN_LINES);
  // A field the translation lacks is passed over, and one that occurs twice is replaced only the
  // first time.
  for (const auto& [field, value] :
       {std::pair{std::string("{used}"), used}, std::pair{std::string("{total}"), total}}) {
    if (const auto at = how.find(field); at != std::string::npos) how.replace(at, field.size(), std::to_string(value));
  }
  return words + " · " + how;
}

void WinLinesRenderer::Awake() {
  Localization::Shared().LanguageChanged().Subscribe([this](const std::string&) { Show(); }).AddTo(*this);
}

void WinLinesRenderer::OnEnable() {
  const auto state = MasterDux::State();
  level_ = state->level ? state->level->number() : 0;
  // An index turned into a count: 2 becomes 3 lines used. If it is -1 the count is 0, and Words
  // then gives the level alone.
  used_ = state->grid ? state->grid->LastCompletedLine() + 1 : 0;
  total_ = state->grid ? static_cast<std::int32_t>(state->grid->lines().size()) : 0;
  Show();
}

void WinLinesRenderer::Show() {
  if (level_ == 0) return;
  if (text_.target() != m_text) text_ = Watched<engine::Text>(m_text);
  if (engine::Text* text = text_.get()) text->text = Words(level_, used_, total_);
}

}  // namespace pinlock
