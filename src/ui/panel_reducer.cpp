/*
 * Opening puts a new panel record in front of the current one, and closing returns to the record
 * behind it. The state's panel must never be null, since both actions read through it.
 */
#include "ui/panel_reducer.hpp"

namespace pinlock {

PanelReducer::Action PanelReducer::ActionCreator::OpenPanel(Panel::Type type, bool /*storeBack*/) {
  Action a;
  a.actionType = ActionType::openPanel;
  a.panelType = type;
  a.storeBack = true;
  return a;
}

PanelReducer::Action PanelReducer::ActionCreator::closePanel() {
  Action a;
  a.actionType = ActionType::closePanel;
  a.panelType = Panel::Type::None;
  return a;
}

std::shared_ptr<UIState> PanelReducer::Reducer::Reduce(std::shared_ptr<UIState> state, const Action& action) {
  switch (action.actionType) {
    case ActionType::openPanel:
      state->panel = std::make_shared<const Panel>(action.panelType, action.storeBack ? state->panel : nullptr,
                                                   action.payload, state->panel->type());
      // Cutting at every open keeps the chain bounded however many panels are opened without
      // closing.
      state->panel->ForgetBackLinksBeyond(kKeptBackLinks);
      break;
    case ActionType::closePanel:
      if (state->panel->back()) {
        // The earlier record itself comes back, with its payload.
        state->panel = state->panel->back();
      } else {
        // An empty record instead of null lets the next open read its type.
        state->panel = std::make_shared<const Panel>(Panel::Type::None, nullptr, nullptr, Panel::Type::None);
      }
      break;
  }
  return state;
}

}  // namespace pinlock
