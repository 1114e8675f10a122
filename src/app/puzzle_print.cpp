/*
 * Renders a puzzle as one line of text or as JSON fields added to the caller's object.
 */
#include "app/puzzle_print.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace pinlock::app {

std::string PuzzleSummary(const LevelPuzzle& p) {
  return fmt::format("{} cells, {} lines, offered {}, code {} (seed {})", p.cells, p.lines, fmt::join(p.guess, " "),
                     fmt::join(p.code, " "), p.seed);
}

// Keys keep insertion order, so new ones follow the caller's; a key already in head is overwritten
// where it stands.
nlohmann::ordered_json PuzzleJson(nlohmann::ordered_json head, const LevelPuzzle& p) {
  head["seed"] = p.seed;
  head["cells"] = p.cells;
  head["lines"] = p.lines;
  head["guess"] = p.guess;
  head["code"] = p.code;
  return head;
}

}  // namespace pinlock::app
