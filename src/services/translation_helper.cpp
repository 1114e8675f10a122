/*
 * Terms are looked up in the shared localization on each call, so nothing is kept here between
 * calls.
 */
#include "services/translation_helper.hpp"

#include "services/localization.hpp"
#include "services/text_keys.hpp"

namespace pinlock {

std::string TranslationHelper::T(std::string_view key) { return Localization::Shared().Translate(key); }

std::string TranslationHelper::GetLevelWithNumnber(std::int32_t number) {
  return T(text::LEVEL) + " " + std::to_string(number);
}

}  // namespace pinlock
