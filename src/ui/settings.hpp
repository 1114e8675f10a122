#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "engine/motion_preference.hpp"
#include "persistence/document_object.hpp"

namespace pinlock {

// The player's settings. Shared and never changed once in the UI store: a toggle stores a new record.
// Stored as {"tapticOn":..,"musicOn":..,"fxOn":..,"lang":"..","reducedMotion":..,"hardOn":..,
// "highContrast":..}, in that field order; a record stored before the display settings or hard mode
// existed reads them as their defaults (hard mode and high contrast off).
struct Settings {
  enum class Type : std::int32_t {
    fx = 1,
    music = 2,
    lang = 3,
    taptic = 4,
    reducedMotion = 5,
    hard = 6,
    highContrast = 7
  };

  bool tapticOn = true;
  bool musicOn = true;
  bool fxOn = true;
  std::string lang = "eng";
  // Moves jump to where they end, in the time they would have taken. Off unless the device asks.
  bool reducedMotion = engine::SystemPrefersReducedMotion();
  bool hardOn = false;  // changes only between levels (SettingsReducer)
  // Texts in black or white at 7:1 over their faces, mid-tone faces darkened, pins and marks outlined.
  bool highContrast = false;

  Settings() = default;
  // Note the order: music, sound effects, haptics, language.
  Settings(bool musicOn, bool fxOn, bool tapticOn, std::string lang)
      : tapticOn(tapticOn), musicOn(musicOn), fxOn(fxOn), lang(std::move(lang)) {}

  // The switch of `t`; std::invalid_argument "type not managed" for `lang`, which is no switch.
  [[nodiscard]] bool IsToggleActive(Type t) const;

  bool operator==(const Settings&) const = default;

  static constexpr auto DocumentFields() {
    return std::tuple{DocumentField{"tapticOn", &Settings::tapticOn},
                      DocumentField{"musicOn", &Settings::musicOn},
                      DocumentField{"fxOn", &Settings::fxOn},
                      DocumentField{"lang", &Settings::lang},
                      DocumentField{"reducedMotion", &Settings::reducedMotion},
                      DocumentField{"hardOn", &Settings::hardOn},
                      DocumentField{"highContrast", &Settings::highContrast}};
  }
};

using SettingsPtr = std::shared_ptr<const Settings>;

}  // namespace pinlock
