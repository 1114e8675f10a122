#include "ui/panels/share_board_dispatcher.hpp"

#include <string>

#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "core/share_text.hpp"
#include "core/statistics_recorder.hpp"
#include "engine/log.hpp"
#include "engine/text_share.hpp"
#include "ui/panels/copied_toast_renderer.hpp"
#include "ui/settings.hpp"
#include "ui/ui_dux.hpp"
#include "ui/ui_state.hpp"

namespace pinlock {

void ShareBoardDispatcher::OnClick() {
  const auto state = MasterDux::State();
  if (!state->grid || !state->level || state->grid->state() == GridState::inProgress) return;
  // The levels' recorder knows the mode a level ended in; a daily ends in the mode the setting has now,
  // as it cannot change while the daily is underway.
  const std::string text =
      state->level->isDaily()
          ? DailyShareText(DailyDateOf(state->level->dailyDay()), *state->grid, UIDux::State()->settings->hardOn)
          : LevelShareText(state->level->number(), *state->grid, StatisticsRecorder::Current().lastBoardHard);
  switch (engine::TextShare::Current().Share(text)) {
    case engine::ShareResult::copied:
      CopiedToastRenderer::Show();
      break;
    case engine::ShareResult::sheetOpened:
      break;
    case engine::ShareResult::failed:
      engine::Log::Warning("share: the board's text went nowhere");
      break;
  }
}

}  // namespace pinlock
