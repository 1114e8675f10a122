/*
 * Puts the board into spoken sentences built from translated templates. Filled replaces one named
 * field at a time, so a translation can place the fields in its own order. Pin names go into the
 * line readings and the words of a loss, which therefore need the pin kinds held by the object.
 */
#include "interface/board_reading.hpp"

#include <algorithm>

#include "services/text_keys.hpp"
#include "services/translation_helper.hpp"

namespace pinlock {

std::string Filled(std::string text, std::string_view field, std::string_view value) {
  // The search goes on after the inserted value, so a value that contains the field itself is not
  // expanded again and cannot loop forever.
  for (auto at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size())) {
    text.replace(at, field.size(), value);
  }
  return text;
}

std::string BoardReading::PinName(std::int32_t id) const {
  const auto kind = std::find_if(kinds_.begin(), kinds_.end(), [id](const PinKind& k) { return k.id == id; });
  // An id without a known kind is read as its number, so the pin is still mentioned.
  if (kind == kinds_.end()) return std::to_string(id);
  std::string name = TranslationHelper::T(text::A11Y_PIN);
  name = Filled(std::move(name), "{colour}", TranslationHelper::T(std::string(text::A11Y_COLOUR_PREFIX) + kind->name));
  return Filled(std::move(name), "{symbol}",
                TranslationHelper::T(std::string(text::A11Y_SYMBOL_PREFIX) + kind->symbol));
}

std::string BoardReading::Line(std::size_t index, const LineView& line) const {
  std::string cells;
  for (const Cell& cell : line.cells) {
    if (!cells.empty()) cells += "; ";
    std::string_view mark;
    switch (cell.state) {
      case CellState::empty:
        cells += TranslationHelper::T(text::A11Y_EMPTY);
        // Empty and unscored cells carry no mark, so they skip the marked template after the
        // switch.
        continue;
      case CellState::placed:
        cells += PinName(cell.id);
        continue;
      case CellState::ok:
        mark = text::A11Y_MARK_OK;
        break;
      case CellState::notInPlace:
        mark = text::A11Y_MARK_NOT_IN_PLACE;
        break;
      case CellState::ko:
        mark = text::A11Y_MARK_KO;
        break;
    }
    std::string marked = Filled(TranslationHelper::T(text::A11Y_MARKED), "{pin}", PinName(cell.id));
    cells += Filled(std::move(marked), "{mark}", TranslationHelper::T(mark));
  }
  const std::string words = Filled(TranslationHelper::T(text::A11Y_LINE), "{number}", std::to_string(index + 1));
  return Filled(words, "{cells}", cells);
}

std::string BoardReading::Won(std::int32_t used, std::int32_t total) {
  std::string how = Filled(TranslationHelper::T(text::SUCCESS_IN_LINES), "{used}", std::to_string(used));
  return TranslationHelper::T(text::SUCCESS_TITLE) + " " + Filled(std::move(how), "{total}", std::to_string(total));
}

std::string BoardReading::Lost(std::span<const std::int32_t> code) const {
  std::string words = TranslationHelper::T(text::FAIL_TITLE) + ". " + TranslationHelper::T(text::FAIL_CODE);
  // A space sets the first pin off from the introduction and commas separate the rest, in code
  // order.
  for (std::size_t i = 0; i < code.size(); ++i) words += (i == 0 ? " " : ", ") + PinName(code[i]);
  return words;
}

std::string BoardReading::CoinsGained(std::int32_t count) {
  return Filled(TranslationHelper::T(text::A11Y_COINS), "{count}", std::to_string(count));
}

}  // namespace pinlock
