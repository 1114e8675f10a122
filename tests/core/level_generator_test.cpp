/*
 * Checks how a level number becomes a puzzle: a table row is chosen for the number, a seed is
 * computed from the number and the row's seed, and the generator seeded with it draws the sizes,
 * the offered pins and the code. The draw-order tests run a second generator by hand through the
 * expected sequence, so a draw that is added, dropped or moved makes them fail. The other tests
 * cover properties over many level numbers and the inputs that must throw.
 */
#include "core/level_generator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/level_row.hpp"

namespace pinlock {
namespace {

using testing_support::LevelRow;

// Level 3 with seed 4 gives 3 * 3 * 5 = 45. The square of 50000 is 2500000000, and less 2^32 that
// is -1794967296; 46341 is the smallest number whose square no longer fits a signed 32-bit value.
// A seed of -1 makes the factor 0.
TEST(LevelSeed, MultipliesTheNumberTwiceByTheSeedPlusOneWrappingAt32Bits) {
  struct Case {
    std::int32_t number, seed, expected;
  };
  const std::vector<Case> cases{
      {1, 0, 1}, {3, 4, 45}, {50000, 0, -1794967296}, {0, 7, 0}, {-3, 0, 9}, {2, -1, 0}, {46341, 0, -2147479015},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevelSeed(c.number, c.seed), c.expected) << "level " << c.number << " seed " << c.seed;
  }
}

TEST(EntryForLevel, ARowAppliesFromItsLevelUpToTheNextRowsAndTheLastToEveryHigherNumber) {
  // The checks compare addresses, so the function has to return a reference into the given table
  // and not to a copy. With rows at 1, 5 and 10, number 4 still belongs to the first row and 5
  // already to the second.
  const std::vector<LevelEntry> rows{LevelRow(1, {3, 3}, {8, 8}, {3, 3}), LevelRow(5, {4, 4}, {8, 8}, {4, 4}),
                                     LevelRow(10, {5, 5}, {8, 8}, {5, 5})};
  for (std::int32_t n = 1; n <= 4; ++n) EXPECT_EQ(&EntryForLevel(rows, n), &rows[0]) << n;
  for (std::int32_t n = 5; n <= 9; ++n) EXPECT_EQ(&EntryForLevel(rows, n), &rows[1]) << n;
  for (std::int32_t n : {10, 11, 5000}) EXPECT_EQ(&EntryForLevel(rows, n), &rows[2]) << n;
}

TEST(EntryForLevel, NumbersBelowTheFirstRowUseTheFirstRow) {
  const std::vector<LevelEntry> rows{LevelRow(1, {3, 3}, {8, 8}, {3, 3}), LevelRow(5, {4, 4}, {8, 8}, {4, 4})};
  for (std::int32_t n : {0, -1, -1000}) EXPECT_EQ(&EntryForLevel(rows, n), &rows[0]) << n;
}

TEST(EntryForLevel, OfRowsWithTheSameLevelTheLastApplies) {
  const std::vector<LevelEntry> rows{LevelRow(1, {3, 3}, {8, 8}, {3, 3}), LevelRow(5, {4, 4}, {8, 8}, {4, 4}),
                                     LevelRow(5, {6, 6}, {8, 8}, {4, 4})};
  EXPECT_EQ(&EntryForLevel(rows, 5), &rows[2]);
  EXPECT_EQ(&EntryForLevel(rows, 4), &rows[0]);
}

TEST(EntryForLevel, AnEmptyTableIsAnError) { EXPECT_THROW((void)EntryForLevel({}, 1), std::logic_error); }

TEST(OrderIdsByKeys, SortsAscendingAndKeepsEqualKeysInIdOrder) {
  // Ids are positions counted from 1: key 0.0 belongs to id 5, the two 0.2 keys to ids 2 and 4,
  // the two 0.5 keys to ids 1 and 3. An unstable sort could swap the ids within a pair and so
  // change the puzzle of a level.
  const std::vector<float> keys{0.5f, 0.2f, 0.5f, 0.2f, 0.0f};
  EXPECT_EQ(OrderIdsByKeys(keys), (PinList{5, 2, 4, 1, 3}));
}

TEST(GeneratePuzzle, DrawsTheThreeSizesThenOneKeyPerPinKindThenTheCode) {
  const LevelEntry row = LevelRow(1, {3, 6}, {5, 9}, {2, 7}, 4);
  engine::Random game;
  const LevelPuzzle puzzle = GeneratePuzzle(row, 12, 8, game);

  // GeneratePuzzle seeds the generator it is given, so the replay starts from the same seed: 12 *
  // 12 * (4 + 1) = 720.
  engine::Random replay(LevelSeed(12, 4));
  // The upper bound of an integer Range is excluded, so the row's {3, 6} is drawn as Range(3, 7).
  const auto cells = replay.Range(3, 7);
  const auto lines = replay.Range(5, 10);
  const auto amount = replay.Range(2, 8);
  std::vector<float> keys;
  // A key is drawn for all 8 kinds even when fewer pins are offered. The number of draws before
  // the code therefore does not depend on the amount; the ordered ids are cut to the amount
  // afterwards.
  for (int i = 0; i < 8; ++i) keys.push_back(replay.value());
  PinList guess = OrderIdsByKeys(keys);
  guess.resize(static_cast<std::size_t>(amount));
  PinList code;
  // Each cell picks an index into the offered row on its own, so a pin can occur more than once in
  // the code.
  for (int i = 0; i < cells; ++i) code.push_back(guess[static_cast<std::size_t>(replay.Range(0, amount))]);

  EXPECT_EQ(puzzle.seed, 12 * 12 * 5);
  EXPECT_EQ(puzzle.cells, cells);
  EXPECT_EQ(puzzle.lines, lines);
  EXPECT_EQ(puzzle.guess, guess);
  EXPECT_EQ(puzzle.code, code);
  EXPECT_EQ(game.NextUInt(), replay.NextUInt()) << "the game drew more or fewer numbers than the sequence above";
}

TEST(GeneratePuzzle, AFixedOfferedRowSkipsTheKeyDrawsButNotTheSizeDraws) {
  LevelEntry row = LevelRow(1, {4, 4}, {6, 6}, {1, 9});
  row.fixGuess = {7, 2, 5};
  engine::Random game;
  const LevelPuzzle puzzle = GeneratePuzzle(row, 3, 8, game);

  // The three sizes are drawn and thrown away to bring the replay to the place where the code
  // draws begin. The third one is made although the fixed row already decides how many pins are
  // offered.
  engine::Random replay(LevelSeed(3, 0));
  (void)replay.Range(4, 5);
  (void)replay.Range(6, 7);
  (void)replay.Range(1, 10);
  PinList code;
  // The bound is the length of the fixed row, 3, not the amount drawn from {1, 9}.
  for (int i = 0; i < 4; ++i) code.push_back(row.fixGuess[static_cast<std::size_t>(replay.Range(0, 3))]);
  EXPECT_EQ(puzzle.guess, row.fixGuess);
  EXPECT_EQ(puzzle.code, code);
}

TEST(GeneratePuzzle, AFixedCodeIsUsedAsItStands) {
  LevelEntry row = LevelRow(1, {3, 3}, {6, 6}, {4, 4});
  row.fixCode = {2, 2, 1};
  engine::Random game;
  const LevelPuzzle puzzle = GeneratePuzzle(row, 9, 8, game);
  EXPECT_EQ(puzzle.code, row.fixCode);
  EXPECT_EQ(puzzle.cells, 3);
  EXPECT_EQ(puzzle.guess.size(), 4u);
}

TEST(GeneratePuzzle, ReplayingANumberGivesTheSamePuzzleAndNeighboursOnOneRowDiffer) {
  const LevelEntry row = LevelRow(1, {4, 6}, {6, 9}, {4, 8});
  // One generator serves every call, so the repeated level 17 starts from whatever state level 18
  // left behind. It comes out equal only because each call seeds the generator anew.
  engine::Random random;
  const LevelPuzzle first = GeneratePuzzle(row, 17, 8, random);
  (void)GeneratePuzzle(row, 18, 8, random);
  EXPECT_EQ(GeneratePuzzle(row, 17, 8, random), first);

  int different = 0;
  for (std::int32_t n = 1; n <= 20; ++n) {
    if (GeneratePuzzle(row, n, 8, random) != GeneratePuzzle(row, n + 1, 8, random)) ++different;
  }
  // One of the twenty neighbouring pairs may come out equal by chance.
  EXPECT_GE(different, 19);
}

TEST(GeneratePuzzle, OfferedPinsAreDistinctKindsAndTheCodeUsesOnlyOfferedPins) {
  const LevelEntry row = LevelRow(1, {3, 8}, {6, 9}, {1, 8});
  engine::Random random;
  for (std::int32_t n = 1; n <= 300; ++n) {
    const LevelPuzzle p = GeneratePuzzle(row, n, 8, random);
    ASSERT_GE(p.cells, 3);
    ASSERT_LE(p.cells, 8);
    ASSERT_GE(p.lines, 6);
    ASSERT_LE(p.lines, 9);
    ASSERT_EQ(p.code.size(), static_cast<std::size_t>(p.cells));
    // Sorting a copy brings equal ids next to each other, where adjacent_find sees them, and
    // leaves the offered order alone.
    PinList sorted = p.guess;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "level " << n;
    for (auto id : p.guess) ASSERT_TRUE(id >= 1 && id <= 8);
    for (auto id : p.code) ASSERT_NE(std::find(p.guess.begin(), p.guess.end(), id), p.guess.end()) << "level " << n;
  }
}

TEST(GeneratePuzzle, MoreOfferedPinsThanKindsIsAnError) {
  engine::Random random;
  // Nine distinct pins cannot be taken from 8 kinds.
  EXPECT_THROW((void)GeneratePuzzle(LevelRow(1, {3, 3}, {6, 6}, {9, 9}), 1, 8, random), std::invalid_argument);
}

}  // namespace
}  // namespace pinlock
