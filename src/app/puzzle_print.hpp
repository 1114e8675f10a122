#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/level_generator.hpp"

namespace pinlock::app {

// How `pinlock level` and `pinlock daily` show a puzzle, so the two read alike.
// "5 cells, 8 lines, offered 1 2 3, code 1 1 3 (seed 42)"
[[nodiscard]] std::string PuzzleSummary(const LevelPuzzle& puzzle);
// `head` with seed, cells, lines, guess (the offered pins) and code appended.
[[nodiscard]] nlohmann::ordered_json PuzzleJson(nlohmann::ordered_json head, const LevelPuzzle& puzzle);

}  // namespace pinlock::app
