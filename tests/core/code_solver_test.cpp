/*
 * Tests for CodeSolver, which proposes codes that agree with the lines scored so far. Some tests
 * play whole boards through Grid, feeding each scored line back before asking for the next guess.
 * Others compare the solver's candidates with a brute force over every code, or feed it lines that
 * are contradictory or malformed. Random games use fixed seeds, so a failing round can be
 * repeated.
 */
#include "core/code_solver.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/grid.hpp"
#include "core/line_score.hpp"

namespace pinlock {
namespace {

// A board size: how many cells a code has and how many pin ids, from 1 to `kinds`, it may use.
struct GameSize {
  std::int32_t cells;
  std::int32_t kinds;
};

// Plays a whole board with the solver, placing guesses cell by cell as a player would.
// Returns the number of lines used to win, or 0 when the board was lost.
int PlayWithSolver(const std::vector<std::int32_t>& code, std::int32_t kinds, std::int32_t lines, std::int32_t seed) {
  std::vector<std::int32_t> pins;
  for (std::int32_t id = 1; id <= kinds; ++id) pins.push_back(id);
  CodeSolver solver(pins, code.size(), seed);
  // A Grid is not changed by Place, which returns the next board; the pointer is therefore
  // reassigned on every pin.
  GridPtr grid = std::make_shared<const Grid>(lines, static_cast<std::int32_t>(code.size()), 1);
  for (std::int32_t line = 0; line < lines; ++line) {
    const auto guess = solver.NextGuess();
    EXPECT_TRUE(guess.has_value()) << "no code agrees with the scored lines";
    // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a value,
    // so this return keeps the empty guess from being read below.
    if (!guess) return 0;
    // Only the free cells take pins; carried ok cells are already there.
    for (std::size_t i = 0; i < code.size(); ++i) {
      // The line is read again from the new grid each time. The pin that fills the last free cell
      // also scores the line, and with no empty cell left nothing spills into the next one.
      if (grid->lines()[line].cells[i].state == CellState::empty) grid = grid->Place((*guess)[i], code);
    }
    // Lines are counted from 1, so a win on the first line returns 1 and 0 stays free to mean a
    // loss.
    if (grid->state() == GridState::find) return line + 1;
    solver.AddScoredLine(grid->lines()[line].ToLine().cells);
  }
  return 0;
}

// Boards get 40 lines, far more than the limit of 16 checked at the end, so a slow solver shows up
// as a high `worst` and not as a lost game.
TEST(CodeSolver, AlwaysFindsAGuessThatAgreesAndWinsRandomBoards) {
  const GameSize sizes[] = {{3, 3}, {4, 4}, {4, 6}, {5, 6}, {6, 8}, {8, 8}, {10, 10}};
  engine::Random random(99);
  for (const GameSize& size : sizes) {
    int worst = 0;
    for (int game = 0; game < 30; ++game) {
      std::vector<std::int32_t> code;
      // The upper bound of Range is exclusive, hence kinds + 1 to include the last pin id.
      for (std::int32_t i = 0; i < size.cells; ++i) code.push_back(random.Range(1, size.kinds + 1));
      const int used = PlayWithSolver(code, size.kinds, 40, game);
      ASSERT_GT(used, 0) << size.cells << " cells, " << size.kinds << " kinds, game " << game;
      worst = std::max(worst, used);
    }
    // Consistent guessing wins well within the boards the game offers.
    EXPECT_LE(worst, 16) << size.cells << " cells, " << size.kinds << " kinds";
  }
}

TEST(CodeSolver, GuessesAgreeWithRepeatedPinFeedback) {
  // Code 1 1 2 3 against guess 1 2 1 1 scores ok notInPlace notInPlace ko.
  CodeSolver solver({1, 2, 3}, 4, 5);
  solver.AddScoredLine(
      {{1, CellState::ok}, {2, CellState::notInPlace}, {1, CellState::notInPlace}, {1, CellState::ko}});
  for (int i = 0; i < 20; ++i) {
    const auto guess = solver.NextGuess();
    ASSERT_TRUE(guess.has_value());
    // Scores the old guess again with the proposal in the role of the code; an agreeing proposal
    // must give the same marks. Besides 1 1 2 3, the codes 1 1 2 2 and 1 1 3 2 pass as well.
    std::vector<Cell> replay{
        {1, CellState::placed}, {2, CellState::placed}, {1, CellState::placed}, {1, CellState::placed}};
    Grid::CheckCode(replay, *guess);
    EXPECT_EQ(replay[0].state, CellState::ok);
    EXPECT_EQ(replay[1].state, CellState::notInPlace);
    EXPECT_EQ(replay[2].state, CellState::notInPlace);
    EXPECT_EQ(replay[3].state, CellState::ko);
  }
}

// Lists all kinds^cells codes by extending every prefix with every id. It starts from one empty
// prefix, as an empty list would leave nothing to extend. Two cells and two kinds give 1 1, 1 2, 2
// 1, 2 2: ascending order, which the comparison with sorted candidates needs.
std::vector<std::vector<std::int32_t>> EveryCode(std::size_t cells, std::int32_t kinds) {
  std::vector<std::vector<std::int32_t>> all{{}};
  for (std::size_t i = 0; i < cells; ++i) {
    std::vector<std::vector<std::int32_t>> longer;
    for (const auto& start : all) {
      for (std::int32_t id = 1; id <= kinds; ++id) {
        longer.push_back(start);
        longer.back().push_back(id);
      }
    }
    all = std::move(longer);
  }
  return all;
}

std::vector<Cell> Scored(const std::vector<std::int32_t>& guess, const std::vector<std::int32_t>& code) {
  std::vector<Cell> cells;
  for (const auto id : guess) cells.push_back({id, CellState::placed});
  // CheckCode marks the local vector in place and returns a reference to it, so this function must
  // return by value.
  return Grid::CheckCode(cells, code);
}

// Against a brute force over every code: the candidates after a few random lines are exactly the codes
// that score those lines as they were scored.
TEST(CodeSolver, CandidatesAreExactlyTheCodesThatAgree) {
  engine::Random random(3);
  const GameSize sizes[] = {{3, 4}, {4, 3}, {4, 5}, {5, 4}};
  for (const GameSize& size : sizes) {
    const auto every = EveryCode(static_cast<std::size_t>(size.cells), size.kinds);
    for (int round = 0; round < 20; ++round) {
      const auto& code = every[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(every.size())))];
      std::vector<std::int32_t> pins;
      for (std::int32_t id = 1; id <= size.kinds; ++id) pins.push_back(id);
      CodeSolver solver(pins, code.size(), round);
      std::vector<std::pair<std::vector<std::int32_t>, LineMarks>> lines;
      // Range is evaluated once per round and gives 0 to 3 lines. With no line scored, every code
      // must remain a candidate.
      for (int line = random.Range(0, 4); line > 0; --line) {
        const auto& guess = every[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(every.size())))];
        solver.AddScoredLine(Scored(guess, code));
        // The solver gets marks from Grid::CheckCode while the expectation uses ScoreLine, so the
        // test also fails if the two scorings disagree.
        lines.emplace_back(guess, ScoreLine(guess, code));
      }
      std::vector<std::vector<std::int32_t>> expected;
      for (const auto& candidate : every) {
        if (std::all_of(lines.begin(), lines.end(),
                        [&](const auto& l) { return ScoreLine(l.first, candidate) == l.second; })) {
          expected.push_back(candidate);
        }
      }
      auto found = solver.AllCandidates(every.size());
      ASSERT_TRUE(found.has_value());
      // `expected` is already in ascending order because `every` is; sorting makes the comparison
      // independent of the solver's own order.
      std::sort(found->begin(), found->end());
      EXPECT_EQ(*found, expected) << size.cells << " cells, " << size.kinds << " kinds, round " << round;
      // One more candidate than the limit gives no result at all, not a shortened list.
      if (expected.size() > 1) {
        EXPECT_FALSE(solver.AllCandidates(expected.size() - 1).has_value());
      }
    }
  }
}

// No code can contain 7, so ko on it says nothing and just the second cell restricts the codes.
// notInPlace would need a 7 somewhere in the code, which leaves no candidate.
TEST(CodeSolver, APinOutsideTheCodesSetIsOnlyEverKo) {
  CodeSolver agrees({1, 2}, 2, 1);
  agrees.AddScoredLine({{7, CellState::ko}, {1, CellState::ok}});
  EXPECT_EQ(agrees.AllCandidates(10)->size(), 2u);  // 1 1 and 2 1
  CodeSolver contradicts({1, 2}, 2, 1);
  contradicts.AddScoredLine({{7, CellState::notInPlace}, {1, CellState::ok}});
  EXPECT_FALSE(contradicts.NextGuess().has_value());
}

// The first line allows only 1 1, while the second says that neither 1 nor 2 occurs.
TEST(CodeSolver, ContradictoryLinesLeaveNoGuess) {
  CodeSolver solver({1, 2}, 2, 1);
  solver.AddScoredLine({{1, CellState::ok}, {1, CellState::ok}});
  solver.AddScoredLine({{1, CellState::ko}, {2, CellState::ko}});
  EXPECT_FALSE(solver.NextGuess().has_value());
}

TEST(CodeSolver, RejectsLinesOfAnotherLength) {
  CodeSolver solver({1, 2}, 3, 1);
  EXPECT_THROW(solver.AddScoredLine({{1, CellState::ok}}), std::invalid_argument);
  EXPECT_THROW(CodeSolver({}, 3, 1), std::invalid_argument);
  // This line has the right length, but a placed cell carries no score and is refused too.
  EXPECT_THROW(solver.AddScoredLine({{1, CellState::ok}, {2, CellState::placed}, {1, CellState::ko}}),
               std::invalid_argument);
}

}  // namespace
}  // namespace pinlock
