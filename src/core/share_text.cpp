/*
 * Builds the text for sharing a finished board. The daily and the level function differ only in
 * the heading they compose; both hand over to one helper that refuses an unfinished board, writes
 * the score and then adds the rows of symbols.
 */
#include "core/share_text.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace pinlock {
namespace {

std::string_view Symbol(CellState state) {
  switch (state) {
    case CellState::ok:
      return "\u25CF";
    case CellState::notInPlace:
      return "\u25D0";
    default:
      return "\u25CB";
  }
}

std::string ShareText(std::string_view heading, const Grid& board, bool hardMode) {
  if (board.state() == GridState::inProgress) throw std::invalid_argument("only a finished board is shared");
  // The line index counts from 0, so a win on index 3 of 8 lines reads 4/8.
  const std::int32_t used = board.LastCompletedLine() + 1;
  const std::string score = board.state() == GridState::find ? std::to_string(used) : std::string("X");
  std::string text = fmt::format("pinlock {} {}/{}{}", heading, score, board.lines().size(), hardMode ? "*" : "");
  for (const LineView line : board.lines()) {
    // Lines left unplayed after an early win add no row.
    if (line.state != LineState::completed) continue;
    text += '\n';
    for (const Cell& cell : line.cells) text += Symbol(cell.state);
  }
  return text;
}

}  // namespace

std::string DailyShareText(DailyDate date, const Grid& board, bool hardMode) {
  return ShareText("daily " + FormatDailyDate(date), board, hardMode);
}

std::string LevelShareText(std::int32_t level, const Grid& board, bool hardMode) {
  return ShareText("level " + std::to_string(level), board, hardMode);
}

}  // namespace pinlock
