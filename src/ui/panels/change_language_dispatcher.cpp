/*
 * Each click only dispatches a toggle of the language setting to the UI store.
 */
#include "ui/panels/change_language_dispatcher.hpp"

#include "ui/settings_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void ChangeLanguageDispatcher::OnClick() {
  UIDux::Dispatch(SettingsReducer::ActionCreator::toggle(Settings::Type::lang));
}

}  // namespace pinlock
