/*
 * A click turns the finished board into text, in the daily or the numbered form, hands it to the
 * platform's share and acts on the result.
 */
#include "ui/panels/share_board_dispatcher.hpp"

#include <string>

#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "core/share_text.hpp"
#include "core/statistics_recorder.hpp"
#include "engine/log.hpp"
#include "engine/text_share.hpp"
#include "ui/panels/copied_toast_renderer.hpp"

namespace pinlock {

void ShareBoardDispatcher::OnClick() {
  // Read once, so that the grid and the level come from the same published state.
  const auto state = MasterDux::State();
  if (!state->grid || !state->level || state->grid->state() == GridState::inProgress) return;
  // The mode the board ended in, not the setting now: it may change once the board is over.
  const bool hard = StatisticsRecorder::Current().lastBoardHard;
  // A daily is named by its date, any other level by its number.
  const std::string text = state->level->isDaily()
                               ? DailyShareText(DailyDateOf(state->level->dailyDay()), *state->grid, hard)
                               : LevelShareText(state->level->number(), *state->grid, hard);
  switch (engine::TextShare::Current().Share(text)) {
    case engine::ShareResult::copied:
      CopiedToastRenderer::Show();
      break;
    // No toast here: it would say "Copied" when the text went to a sheet.
    case engine::ShareResult::sheetOpened:
      break;
    case engine::ShareResult::failed:
      engine::Log::Warning("share: the board's text went nowhere");
      break;
  }
}

}  // namespace pinlock
