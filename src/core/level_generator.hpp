#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

#include "core/level_entry.hpp"
#include "core/master_state.hpp"
#include "engine/random.hpp"

namespace pinlock {

// The puzzle of one level number, as the game builds it.
struct LevelPuzzle {
  std::int32_t level = 0;
  std::int32_t seed = 0;  // the value the generator was initialised with
  std::int32_t cells = 0;
  std::int32_t lines = 0;
  PinList guess;
  PinList code;

  friend bool operator==(const LevelPuzzle&, const LevelPuzzle&) = default;
};

// number × number × (seed + 1), wrapping like 32-bit hardware does, so every platform agrees.
[[nodiscard]] std::int32_t LevelSeed(std::int32_t number, std::int32_t seed) noexcept;

// The row that applies to `number`: the last row whose level is not above it. A number below the
// first row's level (the debug console can reach 0 and below) uses the first row. Throws
// std::logic_error for an empty table.
[[nodiscard]] const LevelEntry& EntryForLevel(std::span<const LevelEntry> entries, std::int32_t number);

// The same lookup over rows that hold their entry (`entryOf(row)` gives it).
template <class Row, class EntryOf>
[[nodiscard]] const LevelEntry& EntryForLevel(std::span<const Row> rows, std::int32_t number, EntryOf entryOf) {
  if (rows.empty()) throw std::logic_error("the level table has no rows");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (entryOf(rows[i]).level > number) return entryOf(rows[i == 0 ? 0 : i - 1]);
  }
  return entryOf(rows.back());
}

// a..b inclusive.
[[nodiscard]] std::int32_t ValueFromRange(engine::Random& random, std::int32_t a, std::int32_t b) noexcept;

// The pin ids 1..keys.size(), ordered by their keys (keys[0] is pin 1's); equal keys keep the
// smaller id first.
[[nodiscard]] PinList OrderIdsByKeys(std::span<const float> keys);

// The first `randAmount` of the pin ids 1..maxPinId after ordering them by one drawn key each:
// all different.
[[nodiscard]] PinList DrawGuess(engine::Random& random, std::int32_t maxPinId, std::int32_t randAmount);

// `codeSize` picks from the offered row; a pin may repeat. Throws std::invalid_argument for an
// empty row.
[[nodiscard]] PinList DrawCode(engine::Random& random, std::span<const std::int32_t> guess, std::int32_t codeSize);

// Seeds `random` and makes every draw of a level start in the order the game relies on: the three
// sizes always, then the offered row unless fixed, then the code unless fixed.
[[nodiscard]] LevelPuzzle GeneratePuzzle(const LevelEntry& entry, std::int32_t number, std::int32_t maxPinId,
                                         engine::Random& random);

}  // namespace pinlock
