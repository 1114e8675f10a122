/*
 * A click opens m_type as it stands at that moment, so it may be changed after construction.
 */
#include "ui/panels/open_panel_dispatcher.hpp"

#include "ui/panel_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void OpenPanelDispatcher::OnClick() { UIDux::Dispatch(PanelReducer::ActionCreator::OpenPanel(m_type, false)); }

}  // namespace pinlock
