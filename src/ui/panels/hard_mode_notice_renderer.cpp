/*
 * Puts a line of text into the scene's notice and flashes its canvas group. Show words a hard-mode
 * refusal first, ShowLine takes the text ready made, and both end in ShowNow; without a notice in
 * the scene they do nothing.
 */
#include "ui/panels/hard_mode_notice_renderer.hpp"

#include <utility>

#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "services/hard_mode_text.hpp"
#include "services/localization.hpp"

namespace pinlock {

void HardModeNoticeRenderer::Show(const HardModeRefusal& refusal) {
  if (HardModeNoticeRenderer* notice = Instance()) {
    // A pin without an entry gets an empty name, and the reason is still shown.
    const auto name = notice->m_pinNames.find(refusal.pin);
    notice->ShowNow(
        HardModeReasonText(Localization::Shared(), refusal, name != notice->m_pinNames.end() ? name->second : ""));
  }
}

void HardModeNoticeRenderer::ShowLine(std::string line) {
  if (HardModeNoticeRenderer* notice = Instance()) notice->ShowNow(std::move(line));
}

void HardModeNoticeRenderer::SingletonAwake() {
  text_ = Watched<engine::Text>(m_text);
  flash_.Attach(gameObject().GetComponent<engine::CanvasGroup>());
}

void HardModeNoticeRenderer::ShowNow(std::string line) {
  line_ = std::move(line);
  if (engine::Text* text = text_.get()) text->text = line_;
  flash_.Flash(m_fadeSeconds, m_showSeconds, LifeToken());
}

}  // namespace pinlock
