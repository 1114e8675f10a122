/*
 * Carries out a toggle action on the UI state. Reduce asks HardModeLocked when the switch is hard
 * mode, lets reduceToggle build a new record with one value changed, writes that record through
 * DAO and applies its language. StorageSettings reads the same stored record back, falling back to
 * the default when it is unreadable.
 */
#include "ui/settings_reducer.hpp"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "core/hard_mode_rule.hpp"
#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "services/localization.hpp"
#include "ui/stored_value.hpp"

namespace pinlock {

SettingsReducer::Action SettingsReducer::ActionCreator::toggle(Settings::Type type) {
  Action a;
  a.actionType = ActionType::toggle;
  a.settingsType = type;
  return a;
}

// The accessor is static, so all callers share one DAO; the lambda runs only when it has to be
// made for another store.
DAObject<Settings>& SettingsReducer::DAO() {
  static UserStoreAccessor<DAObject<Settings>> accessor;
  return accessor.Get("SettingsReducer", [](IDocumentDA& db) {
    // The constructor takes only these four values: reducedMotion starts at the device's
    // preference, hard mode and high contrast off.
    return std::make_unique<DAObject<Settings>>(db, "settings", Settings(true, true, true, "eng"));
  });
}

Settings SettingsReducer::StorageSettings() { return ReadOrDefault(DAO(), "SettingsReducer"); }

SettingsPtr SettingsReducer::reduceToggle(const Settings& source, Settings::Type type) {
  // The helper flips a switch only where the two types match: toggling music turns musicOn from
  // true to false and leaves fxOn as it was.
  auto next = std::make_shared<Settings>(toggleTypeHelper(type, Settings::Type::music, source.musicOn),
                                         toggleTypeHelper(type, Settings::Type::fx, source.fxOn),
                                         toggleTypeHelper(type, Settings::Type::taptic, source.tapticOn),
                                         type == Settings::Type::lang ? getNextLanguge(source.lang) : source.lang);
  // The constructor leaves the next three at their defaults, so they are carried over here;
  // otherwise toggling the music would reset them.
  next->reducedMotion = toggleTypeHelper(type, Settings::Type::reducedMotion, source.reducedMotion);
  next->hardOn = toggleTypeHelper(type, Settings::Type::hard, source.hardOn);
  next->highContrast = toggleTypeHelper(type, Settings::Type::highContrast, source.highContrast);
  return next;
}

bool SettingsReducer::HardModeLocked() {
  // Without a puzzle store (a settings screen on its own) no level is underway.
  const engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr || world->Registered(typeid(MasterDux)) == nullptr) return false;
  const GridPtr& grid = MasterDux::State()->grid;
  // A null grid counts as no level underway.
  return grid && HardModeRule::LevelUnderway(*grid);
}

std::string SettingsReducer::getNextLanguge(const std::string& currentLang) {
  const std::vector<std::string> names = Localization::Shared().GetAllLanguages();
  const auto it = std::find(names.begin(), names.end(), currentLang);
  // Tested before the branch below, whose front() needs a non-empty list; with no languages the
  // current one stays.
  if (names.empty()) return currentLang;
  if (it == names.end()) {
    // Removed from the data or edited in the save: the cycle starts again at the first language.
    engine::Log::Error("cannot find lang " + currentLang);
    return names.front();
  }
  const auto next = std::next(it);
  return next == names.end() ? names.front() : *next;
}

void SettingsReducer::ApplyLanguage(const Settings& settings) {
  (void)Localization::Shared().SetCurrentLanguage(settings.lang);
}

std::shared_ptr<UIState> SettingsReducer::Reducer::Reduce(std::shared_ptr<UIState> state, const Action& action) {
  if (action.actionType == ActionType::toggle) {
    if (action.settingsType == Settings::Type::hard && HardModeLocked()) {
      // A level begun in one mode is finished in it, so a hard win is hard from its first pin.
      engine::Log::Warning("settings: hard mode changes only between levels");
      // The state goes back untouched, and nothing is stored.
      return state;
    }
    state->settings = reduceToggle(*state->settings, action.settingsType);
    DAO().Set(*state->settings);
    // Runs after every accepted toggle, not only a language one.
    ApplyLanguage(*state->settings);
  }
  return state;
}

}  // namespace pinlock
