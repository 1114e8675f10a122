#include "ui/panels/share_board_dispatcher.hpp"

#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "core/share_text.hpp"
#include "engine/log.hpp"
#include "engine/text_share.hpp"
#include "ui/panels/copied_toast_renderer.hpp"

namespace pinlock {

void ShareBoardDispatcher::OnClick() {
  const auto state = MasterDux::State();
  if (!state->grid || !state->level || state->grid->state() == GridState::inProgress) return;
  switch (engine::TextShare::Current().Share(LevelShareText(state->level->number(), *state->grid, false))) {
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
