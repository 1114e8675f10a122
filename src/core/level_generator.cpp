/*
 * Turns a level table row and a level number into a puzzle that comes out the same on each start.
 * The seed made from both restarts the random generator, and the sizes, the offered row and the
 * code are then drawn from that one sequence. An added, dropped or moved draw therefore changes
 * what follows it in existing levels.
 */
#include "core/level_generator.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace pinlock {

std::int32_t LevelSeed(std::int32_t number, std::int32_t seed) noexcept {
  // Unsigned arithmetic wraps by definition; signed overflow would not be defined.
  const auto n = static_cast<std::uint32_t>(number);
  // Adding 1 keeps a row seed of 0 from giving every level the seed 0: level 3 with row seed 0
  // gets 3 * 3 * 1 = 9.
  const auto s = static_cast<std::uint32_t>(seed) + 1u;
  return static_cast<std::int32_t>(n * n * s);
}

const LevelEntry& EntryForLevel(std::span<const LevelEntry> entries, std::int32_t number) {
  // The lambda names its reference return type; without it the entry would be copied and the
  // result would refer to a destroyed temporary.
  return EntryForLevel(entries, number, [](const LevelEntry& e) -> const LevelEntry& { return e; });
}

std::int32_t ValueFromRange(engine::Random& random, std::int32_t a, std::int32_t b) noexcept {
  return random.Range(a, b + 1);
}

PinList OrderIdsByKeys(std::span<const float> keys) {
  PinList ids;
  for (std::size_t i = 0; i < keys.size(); ++i) ids.push_back(static_cast<std::int32_t>(i) + 1);
  // Keys 0.7, 0.2, 0.2 give the ids 2, 3, 1. An unstable sort could swap the equal ones and so
  // change the puzzle.
  std::stable_sort(ids.begin(), ids.end(), [&](std::int32_t x, std::int32_t y) {
    return keys[static_cast<std::size_t>(x - 1)] < keys[static_cast<std::size_t>(y - 1)];
  });
  return ids;
}

PinList DrawGuess(engine::Random& random, std::int32_t maxPinId, std::int32_t randAmount) {
  std::vector<float> keys;
  // One key is drawn for each pin kind, also for those cut off below, so the number of draws
  // depends on maxPinId and not on randAmount.
  for (std::int32_t id = 1; id <= maxPinId; ++id) keys.push_back(random.value());
  PinList ids = OrderIdsByKeys(keys);
  ids.resize(static_cast<std::size_t>(std::clamp<std::int32_t>(randAmount, 0, std::max(maxPinId, 0))));
  return ids;
}

PinList DrawCode(engine::Random& random, std::span<const std::int32_t> guess, std::int32_t codeSize) {
  if (guess.empty()) throw std::invalid_argument("a code needs at least one offered pin");
  PinList code;
  for (std::int32_t i = 0; i < codeSize; ++i) {
    code.push_back(guess[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(guess.size())))]);
  }
  return code;
}

LevelPuzzle GeneratePuzzle(const LevelEntry& entry, std::int32_t number, std::int32_t maxPinId,
                           engine::Random& random) {
  LevelPuzzle puzzle;
  puzzle.level = number;
  puzzle.seed = LevelSeed(number, entry.seed);
  random.InitState(puzzle.seed);
  puzzle.cells = ValueFromRange(random, entry.cell.a, entry.cell.b);
  puzzle.lines = ValueFromRange(random, entry.line.a, entry.line.b);
  const std::int32_t randAmount = ValueFromRange(random, entry.guess.a, entry.guess.b);
  // Without this check DrawGuess would quietly clamp the row to maxPinId pins. A fixed row does
  // not use randAmount.
  if (randAmount > maxPinId && entry.fixGuess.empty()) {
    throw std::invalid_argument("level " + std::to_string(number) + " offers " + std::to_string(randAmount) +
                                " pins but only " + std::to_string(maxPinId) + " pin kinds exist");
  }
  puzzle.guess = entry.fixGuess.empty() ? DrawGuess(random, maxPinId, randAmount) : entry.fixGuess;
  puzzle.code = entry.fixCode.empty() ? DrawCode(random, puzzle.guess, puzzle.cells) : entry.fixCode;
  return puzzle;
}

}  // namespace pinlock
