#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/store.hpp"
#include "persistence/da.hpp"
#include "ui/settings.hpp"
#include "ui/ui_state.hpp"

namespace pinlock {

// The settings switches and the language cycle. Every toggle is stored at once and the chosen
// language becomes the current one of the localization. Hard mode is refused while a level is underway.
struct SettingsReducer {
  enum class ActionType : std::int32_t { toggle = 1 };

  struct Action : engine::ActionBase {
    ActionType actionType = ActionType::toggle;
    Settings::Type settingsType = Settings::Type::fx;
  };

  struct ActionCreator {
    [[nodiscard]] static Action toggle(Settings::Type type);
  };

  class Reducer final : public engine::Reducer<UIState, Action> {
   public:
    using engine::Reducer<UIState, Action>::Reduce;
    std::shared_ptr<UIState> Reduce(std::shared_ptr<UIState> state, const Action& action) override;
  };

  // "settings" in the user store, default all on and "eng". Bound to the scene's user store on
  // first use, and again whenever that store is another one.
  [[nodiscard]] static DAObject<Settings>& DAO();
  // The stored settings, or the default; an unreadable record gives the default (logged).
  [[nodiscard]] static Settings StorageSettings();

  [[nodiscard]] static SettingsPtr reduceToggle(const Settings& source, Settings::Type type);
  [[nodiscard]] static bool toggleTypeHelper(Settings::Type type, Settings::Type right, bool current) noexcept {
    return current != (type == right);
  }
  // The enabled language after `currentLang`, wrapping to the first; `currentLang` itself, with
  // "cannot find lang <currentLang>" in the error log, when it is not in the list.
  [[nodiscard]] static std::string getNextLanguge(const std::string& currentLang);
  // Whether the scene's level is underway, when hard mode cannot be switched.
  [[nodiscard]] static bool HardModeLocked();
  // Makes the settings' language the localization's current one (when it has it).
  static void ApplyLanguage(const Settings& settings);
};

}  // namespace pinlock
