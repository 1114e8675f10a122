/*
 * Builds the hard mode refusal line by choosing a translated template and filling its placeholders
 * with translated pin and cell words.
 */
#include "services/hard_mode_text.hpp"

#include "services/localization.hpp"
#include "services/text_keys.hpp"

namespace pinlock {
namespace {

// Replaces every occurrence. The search resumes after the inserted value, so a value that contains
// the field itself cannot cause an endless loop.
void Fill(std::string& text, std::string_view field, const std::string& value) {
  for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
    text.replace(at, field.size(), value);
}

std::string_view TemplateKey(HardModeRefusal::Reason reason) {
  switch (reason) {
    case HardModeRefusal::Reason::notInCode:
      return text::HARD_NOT_IN_CODE;
    case HardModeRefusal::Reason::cellIs:
      return text::HARD_CELL_IS;
    case HardModeRefusal::Reason::notInCell:
      return text::HARD_NOT_IN_CELL;
    case HardModeRefusal::Reason::notWithLine:
      break;
  }
  return text::HARD_NOT_WITH_LINE;
}

}  // namespace

std::string HardModeReasonText(const Localization& localization, const HardModeRefusal& refusal,
                               std::string_view pinName) {
  // Cells count from 0 and the text keys from 1: cell 2 looks up the keys ending in 3.
  const std::string number = std::to_string(refusal.cell + 1);
  std::string line = localization.Translate(TemplateKey(refusal.reason));
  Fill(line, "{pin}", localization.Translate(std::string(text::HARD_PIN_PREFIX) + std::string(pinName)));
  // A template without this placeholder is left as it is.
  Fill(line, "{cell}", localization.Translate(std::string(text::HARD_CELL_PREFIX) + number));
  Fill(line, "{inCell}", localization.Translate(std::string(text::HARD_IN_CELL_PREFIX) + number));
  return line;
}

}  // namespace pinlock
