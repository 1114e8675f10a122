#pragma once

#include <string>
#include <vector>

namespace pinlock {

// The devices that get the debug console, each the SHA-1 digest of a device identifier as 40 upper-case
// hex digits. Fixed when the game is built, from the file the CMake option PINLOCK_CONSOLE_ALLOWLIST
// names, so that nothing a player can change at run time opens the console; the shipped build names no
// device.
[[nodiscard]] const std::vector<std::string>& BuiltInConsoleAllowlist();

}  // namespace pinlock
