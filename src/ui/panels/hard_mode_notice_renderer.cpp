#include "ui/panels/hard_mode_notice_renderer.hpp"

#include <utility>

#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "services/hard_mode_text.hpp"
#include "services/localization.hpp"

namespace pinlock {

void HardModeNoticeRenderer::Show(const HardModeRefusal& refusal) {
  if (HardModeNoticeRenderer* notice = Instance()) {
    const auto name = notice->m_pinNames.find(refusal.pin);
    notice->ShowNow(
        HardModeReasonText(Localization::Shared(), refusal, name != notice->m_pinNames.end() ? name->second : ""));
  }
}

void HardModeNoticeRenderer::ShowLine(std::string line) {
  if (HardModeNoticeRenderer* notice = Instance()) notice->ShowNow(std::move(line));
}

void HardModeNoticeRenderer::SingletonAwake() {
  group_ = Watched<engine::CanvasGroup>(gameObject().GetComponent<engine::CanvasGroup>());
  text_ = Watched<engine::Text>(m_text);
  if (engine::CanvasGroup* group = group_.get()) {
    group->alpha = 0.0f;
    group->interactable = false;
  }
}

void HardModeNoticeRenderer::ShowNow(std::string line) {
  line_ = std::move(line);
  if (engine::Text* text = text_.get()) text->text = line_;
  if (hideTimer_ != 0) engine::World::Current().CancelTimer(std::exchange(hideTimer_, 0));
  Fade(1.0f);
  hideTimer_ = engine::World::Current().After(
      m_fadeSeconds + m_showSeconds,
      [this] {
        hideTimer_ = 0;
        Fade(0.0f);
      },
      LifeToken());
}

void HardModeNoticeRenderer::Fade(float to) {
  fade_.Stop();
  const engine::CanvasGroup* group = group_.get();
  fade_ = engine::FloatTween(group != nullptr ? group->alpha : 0.0f, to, m_fadeSeconds)
              .SetEase(engine::Ease::CubicOut)
              .OnStep([watched = group_](const float& alpha) {
                if (engine::CanvasGroup* g = watched.get()) g->alpha = alpha;
              })
              .Start();
}

}  // namespace pinlock
