#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pinlock {

// Short access to the shared localization, in the current language (which follows the
// language setting of the UI store).
class TranslationHelper {
 public:
  [[nodiscard]] static std::string T(std::string_view key);
  // The "level" term, a space, the number: "Level 12".
  [[nodiscard]] static std::string GetLevelWithNumnber(std::int32_t number);
};

}  // namespace pinlock
