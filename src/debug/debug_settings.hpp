#pragma once

#include <string>
#include <vector>

#include "persistence/settings.hpp"

namespace pinlock {

// The "debug" section of the settings:
//   "consoleAllowlist": [digest, ...]  the devices that get the debug console, each the SHA-1 of the
//                                      device identifier as 40 upper-case hex digits; empty or
//                                      missing: no device gets it
struct DebugSettings {
  std::vector<std::string> consoleAllowlist;

  // Throws DataFileError naming the file and the field: a digest that is not 40 upper-case hex
  // digits could never match, and silently so.
  [[nodiscard]] static DebugSettings From(const SettingsFile& settings);
  [[nodiscard]] static DebugSettings Current();
};

}  // namespace pinlock
