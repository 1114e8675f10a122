/*
 * Plays whole games with the simulated players and checks their guesses, their line counts and the
 * exhaustive worst case. The helpers below list all codes of a board, turn a played line into
 * comparable marks and search the game tree in the plainest way, so the faster search has
 * something independent to be measured against. Boards are kept small wherever every code or every
 * game is visited, because the work grows with the power of the cell count.
 */
#include "analysis/simulated_player.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "analysis/worst_case.hpp"
#include "core/line_score.hpp"

namespace pinlock::analysis {
namespace {

using Code = std::vector<std::int32_t>;

std::vector<Code> EveryCode(std::size_t cells, const std::vector<std::int32_t>& pins) {
  // The list starts with one empty code, not with no code: each pass extends what is there by one
  // cell, so an empty list would stay empty. With 4 pins and 3 cells it grows 1, 4, 16, 64.
  std::vector<Code> all{{}};
  for (std::size_t i = 0; i < cells; ++i) {
    std::vector<Code> longer;
    for (const auto& start : all) {
      for (const auto id : pins) {
        longer.push_back(start);
        longer.back().push_back(id);
      }
    }
    all = std::move(longer);
  }
  return all;
}

Code Ids(const std::vector<Cell>& line) {
  Code ids;
  for (const Cell& cell : line) ids.push_back(cell.id);
  return ids;
}

// Packs the line into a base-3 number with the first cell as the lowest digit: ok is 0, notInPlace
// 1 and anything else 2. The states ok, notInPlace, other give 0 + 1*3 + 2*9 = 21. The layout must
// match that of ScoreLine, since the two are compared.
LineMarks Marks(const std::vector<Cell>& line) {
  LineMarks marks = 0;
  LineMarks weight = 1;
  for (const Cell& cell : line) {
    marks += weight * (cell.state == CellState::ok ? 0 : cell.state == CellState::notInPlace ? 1 : 2);
    weight *= 3;
  }
  return marks;
}

// The game tree without shortcuts: every agreeing line, every time.
std::int32_t NaiveWorst(const std::vector<Code>& left, const Code& secret) {
  // One line is the least a game can take: the player guesses the secret at once.
  std::int32_t worst = 1;
  for (const Code& guess : left) {
    // Guessing the secret ends the game and is already counted by the starting value of 1. Any
    // other guess fails to agree with its own marks and drops out of the next list, so the
    // recursion gets smaller and ends.
    if (guess == secret) continue;
    std::vector<Code> next;
    const LineMarks marks = ScoreLine(guess, secret);
    for (const Code& code : left) {
      if (ScoreLine(guess, code) == marks) next.push_back(code);
    }
    worst = std::max(worst, 1 + NaiveWorst(next, secret));
  }
  return worst;
}

TEST(SimulatedPlayer, ConsistentAndCarefulLinesNeverContradictAMarkSoFar) {
  const std::vector<std::int32_t> pins{1, 2, 3, 4, 5, 6, 7, 8};
  // The boards cover a repeated pin, a longer code from 8 pins and a code made of a single pin.
  const Board boards[] = {{{1, 2, 3, 4}, {1, 1, 2, 3}, 8}, {pins, {8, 1, 8, 3, 3, 7, 2}, 9}, {{1, 2, 3}, {3, 3, 3}, 8}};
  for (const Board& board : boards) {
    for (const PlayerKind kind : {PlayerKind::consistent, PlayerKind::careful}) {
      for (std::int32_t seed = 0; seed < 10; ++seed) {
        std::vector<std::pair<Code, LineMarks>> played;
        const auto result = PlayGame(kind, board, 64, seed, [&](const std::vector<Cell>& line) {
          // The new line is tested as if it were the code: it must earn each earlier line the same
          // marks that line really got. It is added to the list afterwards, so it is compared with
          // earlier lines only.
          for (const auto& [ids, marks] : played) {
            EXPECT_EQ(ScoreLine(ids, Ids(line)), marks)
                << PlayerKindName(kind) << " line " << played.size() + 1 << " contradicts an earlier line";
          }
          played.emplace_back(Ids(line), Marks(line));
        });
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.back().first, board.code) << PlayerKindName(kind) << " did not end on the code";
        EXPECT_EQ(result.linesUsed, static_cast<std::int32_t>(played.size()));
        // A game goes on past the board's last line until the code is found, so linesUsed can
        // exceed board.lines, and that is what makes it a loss.
        EXPECT_EQ(result.won, result.linesUsed <= board.lines);
      }
    }
  }
}

// Every code of 3 cells of 4 kinds: the careful player needs no more lines than the consistent one, and
// no consistent game takes more lines than the exhaustive worst case, which the naive tree agrees with.
TEST(SimulatedPlayer, OverEveryCodeOfASmallBoardCarefulIsNoWorseAndTheWorstCaseHolds) {
  const std::vector<std::int32_t> pins{1, 2, 3, 4};
  const auto every = EveryCode(3, pins);
  double consistentLines = 0.0;
  double carefulLines = 0.0;
  constexpr int kSeeds = 8;
  for (const Code& code : every) {
    const Board board{pins, code, 7};
    const auto worst = WorstConsistentLines(board, 1000, 10'000'000);
    ASSERT_TRUE(worst.has_value());
    for (int seed = 0; seed < kSeeds; ++seed) {
      const auto consistent = PlayGame(PlayerKind::consistent, board, 64, seed);
      EXPECT_LE(consistent.linesUsed, *worst);
      consistentLines += consistent.linesUsed;
      carefulLines += PlayGame(PlayerKind::careful, board, 64, seed).linesUsed;
    }
  }
  // The totals of 64 codes times 8 seeds are compared, not single games, because a careful player
  // may still be unlucky in one of them.
  EXPECT_LE(carefulLines, consistentLines);
  // The exhaustive worst case against a search without memory, on a board small enough for it.
  const std::vector<std::int32_t> three{1, 2, 3};
  for (const Code& code : EveryCode(3, three)) {
    // An optional without a value is unequal to any number, so a search that gave up would fail
    // here too. The 3^3 = 27 codes are well inside the limit of 100.
    EXPECT_EQ(WorstConsistentLines({three, code, 8}, 100, 10'000'000), NaiveWorst(EveryCode(3, three), code));
  }
}

TEST(SimulatedPlayer, CasualPlayerLosesMoreOftenThanTheConsistentOne) {
  const Board board{{1, 2, 3, 4, 5, 6, 7}, {2, 7, 7, 1, 5, 3}, 8};
  int consistentWins = 0;
  int casualWins = 0;
  for (std::int32_t seed = 0; seed < 60; ++seed) {
    consistentWins += PlayGame(PlayerKind::consistent, board, 8, seed).won ? 1 : 0;
    casualWins += PlayGame(PlayerKind::casual, board, 8, seed).won ? 1 : 0;
  }
  EXPECT_GT(consistentWins, casualWins);
  // The floor of 55 wins in 60 keeps the comparison above from passing when both players do badly.
  EXPECT_GE(consistentWins, 55);
}

TEST(SimulatedPlayer, WorstCaseGivesUpOnBoardsTooLargeOrSearchesTooLong) {
  const std::vector<std::int32_t> pins{1, 2, 3, 4, 5, 6};
  // Five cells of 6 pins give 7776 codes, over the limit of 1296. Four cells on the next line give
  // exactly 1296, so there it is the budget of 1000 that ends the search.
  EXPECT_FALSE(WorstConsistentLines({pins, {1, 2, 3, 4, 5}, 8}, 1296, 10'000'000).has_value());
  EXPECT_FALSE(WorstConsistentLines({pins, {1, 2, 3, 4}, 8}, 1296, 1000).has_value());
  // An empty code is refused with an exception; it does not count as a game won without a line.
  EXPECT_THROW((void)PlayGame(PlayerKind::casual, {pins, {}, 8}, 8, 1), std::invalid_argument);
}

}  // namespace
}  // namespace pinlock::analysis
