#pragma once

#include <cstdint>
#include <string>

#include "persistence/settings.hpp"

namespace pinlock {

// The "persistence" section of the settings. These values are fixed for all versions of the game:
// a changed key, secret or changer makes every stored row unreadable.
struct PersistenceSettings {
  std::string userCipherKey;         // the user store's cipher
  std::string configCipherKey;       // the configuration store's cipher
  std::string localConfigCipherKey;  // the local configuration text's cipher
  std::int64_t secret = 0;           // the device hash's multiplier
  std::int64_t userChanger = 0;      // the user store's device hash changer
  std::int64_t configChanger = 0;    // the configuration store's device hash changer
  std::string deviceAppId;           // 32 hex digits: this game's id for deriving the device id

  // Validated: the keys are 32 lower-case letters and digits and distinct, the changers positive
  // and distinct. Throws DataFileError.
  [[nodiscard]] static PersistenceSettings From(const SettingsFile& settings);
  // From SettingsFile::Current().
  [[nodiscard]] static PersistenceSettings Current();
};

}  // namespace pinlock
