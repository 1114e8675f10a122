#include "ui/panels/daily_button_renderer.hpp"

#include <stdexcept>

#include "core/daily_recorder.hpp"
#include "engine/ui/text.hpp"

namespace pinlock {

void DailyButtonRenderer::Awake() {
  if (DailyRecorder::Instance() == nullptr) return;
  DailyRecorder::Stream().Subscribe([this](const DailyRecord&) { Sync(); }).AddTo(*this);
}

void DailyButtonRenderer::OnEnable() { Sync(); }

void DailyButtonRenderer::Sync() {
  bool done = false;
  try {
    done = DailyRecorder::Current().ResultOn(LocalToday()).has_value();
  } catch (const std::invalid_argument&) {
    // No date to tell by: the panel says why when opened.
  }
  glyph_.text = done ? kDone : kWaiting;
  glyph_.color = done ? done_ : waiting_;
}

}  // namespace pinlock
