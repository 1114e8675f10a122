/*
 * Shows a notice once by fading a canvas group in and, after a timed wait, out again. Start
 * listens to the database's unsaved flag; its first true value starts the sequence, and shown_
 * makes later ones do nothing.
 */
#include "ui/panels/unsaved_notice_renderer.hpp"

#include "engine/game_object.hpp"
#include "engine/tween.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/world.hpp"
#include "persistence/sqldb.hpp"

namespace pinlock {

void UnsavedNoticeRenderer::Awake() {
  group_ = Watched<engine::CanvasGroup>(gameObject().GetComponent<engine::CanvasGroup>());
  if (engine::CanvasGroup* group = group_.get()) {
    group->alpha = 0.0f;
    group->interactable = false;
  }
}

void UnsavedNoticeRenderer::Start() {
  SQLDB* sql = SQLDB::Instance();
  if (sql == nullptr) return;
  sql->unsaved()
      .Subscribe([this](bool unsaved) {
        if (unsaved) ShowOnce();
      })
      .AddTo(*this);
}

void UnsavedNoticeRenderer::ShowOnce() {
  if (shown_) return;
  shown_ = true;
  Fade(0.0f, 1.0f);
  // The wait counts from the start of the fade-in, so that fade's length is added: with 0.35 and 5
  // the fade-out begins after 5.35 seconds.
  engine::World::Current().After(
      m_fadeSeconds + m_showSeconds, [this] { Fade(1.0f, 0.0f); }, LifeToken());
}

void UnsavedNoticeRenderer::Fade(float from, float to) {
  engine::FloatTween(from, to, m_fadeSeconds)
      .SetEase(engine::Ease::QuintInOut)
      .OnStep([group = group_](const float& alpha) {
        if (engine::CanvasGroup* g = group.get()) g->alpha = alpha;
      })
      .Start();
}

}  // namespace pinlock
