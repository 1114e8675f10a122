#pragma once

#include <string>
#include <string_view>

#include "core/hard_mode_rule.hpp"

namespace pinlock {

class Localization;

// The one line that tells the player why hard mode refused a pin, in the current language:
// "a blue square is not in the code", "the third cell is a red circle". `pinName` is the kind name
// of the refusal's pin (its name in the designer's pin list).
[[nodiscard]] std::string HardModeReasonText(const Localization& localization, const HardModeRefusal& refusal,
                                             std::string_view pinName);

}  // namespace pinlock
