/*
 * One click drives two stores: the puzzle store opens the next level and the UI store opens the
 * HUD panel.
 */
#include "ui/panels/open_next_level_dispatcher.hpp"

#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void OpenNextLevelDispatcher::OnClick() {
  MasterDux::Dispatch(LevelReducer::ActionCreator::OpenNextLevel());
  UIDux::Dispatch(PanelReducer::ActionCreator::OpenPanel(Panel::Type::hud, false));
}

}  // namespace pinlock
