/*
 * A click only dispatches the close action to the UI store.
 */
#include "ui/panels/close_panel_dispatcher.hpp"

#include "ui/panel_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void ClosePanelDispatcher::OnClick() { UIDux::Dispatch(PanelReducer::ActionCreator::closePanel()); }

}  // namespace pinlock
