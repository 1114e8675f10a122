/*
 * Checks how a board of guesses is scored, filled pin by pin, undone and built. Most tests start
 * from a fixed code, feed pins through Place and compare the resulting lines, cells and state with
 * values worked out by hand; the random ones compare against a second scoring function or a list
 * of invariants. Place and TakeBack hand back a new board and leave the old one alone, so a test
 * must keep the returned pointer to see the move. Pins that scored ok are carried into the next
 * line, and so a later line needs fewer placements than the first.
 */
#include "core/grid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/state_names.hpp"
#include "engine/random.hpp"

namespace pinlock {
namespace {

using enum CellState;

// Builds an unscored line: each pin has the state it has after placement and before CheckCode
// gives it a mark.
std::vector<Cell> Placed(const std::vector<std::int32_t>& guess) {
  std::vector<Cell> cells;
  for (const auto id : guess) cells.push_back(Cell{id, placed});
  return cells;
}

std::vector<CellState> States(std::span<const Cell> cells) {
  std::vector<CellState> states;
  for (const auto& c : cells) states.push_back(c.state);
  return states;
}

// Each Place returns a new board, so the loop has to reassign grid. Pins run on across lines: once
// a line is full and scored, the next pin lands in the first free cell of the following line.
GridPtr PlaceAll(GridPtr grid, const std::vector<std::int32_t>& pins, const std::vector<std::int32_t>& code) {
  for (const auto id : pins) grid = grid->Place(id, code);
  return grid;
}

struct Scoring {
  std::vector<std::int32_t> code;
  std::vector<std::int32_t> guess;
  std::vector<CellState> result;
};

// In the first row, code 1 1 2 3 against guess 1 2 1 1, cell 0 is exact. That leaves one 1, one 2
// and one 3 in the code, so the 2 and the next 1 are misplaced and the last 1 finds nothing left.
TEST(GridCheckCode, ScoresTheWorkedTableIncludingRepeatedPins) {
  const std::vector<Scoring> table = {
      {{1, 1, 2, 3}, {1, 2, 1, 1}, {ok, notInPlace, notInPlace, ko}},
      {{2, 2, 3, 4}, {2, 3, 2, 2}, {ok, notInPlace, notInPlace, ko}},
      {{3, 1, 2, 2}, {1, 1, 1, 2}, {ko, ok, ko, ok}},
      {{2, 1, 3, 4}, {1, 5, 1, 6}, {notInPlace, ko, ko, ko}},
      {{1, 2, 2, 3}, {2, 4, 4, 2}, {notInPlace, ko, ko, notInPlace}},
      // An exact match to the right takes its occurrence away from a misplaced copy on its left.
      {{2, 3, 4, 1}, {1, 5, 6, 1}, {ko, ko, ko, ok}},
      {{1, 2, 3, 4}, {1, 2, 3, 4}, {ok, ok, ok, ok}},
      {{1, 1, 1, 1}, {2, 2, 2, 2}, {ko, ko, ko, ko}},
  };
  for (const auto& row : table) {
    auto cells = Placed(row.guess);
    SCOPED_TRACE(::testing::PrintToString(row.code) + " / " + ::testing::PrintToString(row.guess));
    // CheckCode writes the marks into the cells it is given and returns a reference to that same
    // vector; equal addresses show that no copy is scored.
    EXPECT_EQ(&Grid::CheckCode(cells, row.code), &cells);
    EXPECT_EQ(States(cells), row.result);
  }
}

// The code must be as long as the line. Both the scoring of a line and the count for a single pin
// throw when it is not.
TEST(GridCheckCode, RejectsACodeOfAnotherLength) {
  auto cells = Placed({1, 2, 3});
  const std::vector<std::int32_t> code = {1, 2};
  EXPECT_THROW(Grid::CheckCode(cells, code), std::invalid_argument);
  EXPECT_THROW((void)Grid::IsNotInOrder(0, 1, cells, code), std::invalid_argument);
}

// The count leaves out code positions that the guess already matches. Here only cell 0 matches, so
// one 1, one 2 and one 3 of the code are still open, and an id the code lacks counts 0.
TEST(GridCheckCode, CountsUnmatchedOccurrencesElsewhereInTheCode) {
  const auto cells = Placed({1, 2, 1, 1});
  const std::vector<std::int32_t> code = {1, 1, 2, 3};
  EXPECT_EQ(Grid::IsNotInOrder(2, 1, cells, code), 1);  // code[0] is matched, code[1] is not
  EXPECT_EQ(Grid::IsNotInOrder(1, 2, cells, code), 1);
  EXPECT_EQ(Grid::IsNotInOrder(0, 3, cells, code), 1);
  EXPECT_EQ(Grid::IsNotInOrder(0, 7, cells, code), 0);
}

// Independent statement of the rule: per pin id, notInPlace marks go to the leftmost non-ok
// guess cells, as many as the code has positions with that id not matched exactly.
std::vector<CellState> Expected(const std::vector<std::int32_t>& code, const std::vector<Cell>& cells) {
  // Every cell starts as ko, so the passes below only have to write the better marks. cells must
  // be at least as long as code, because the first pass indexes both with the same i.
  std::vector<CellState> result(cells.size(), ko);
  std::map<std::int32_t, int> unmatched;
  // All exact matches must be found before any misplaced mark is given. With code 2 3 4 1 and
  // guess 1 5 6 1, a single pass would give cell 0 the only 1 before reaching the exact match in
  // cell 3.
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (cells[i].id == code[i]) {
      result[i] = ok;
    } else {
      ++unmatched[code[i]];
    }
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (result[i] == ok) continue;
    // For an id that is not among the unmatched pins the map inserts a count of 0, so the cell
    // stays ko. Going left to right is what gives the marks to the leftmost cells.
    if (auto& left = unmatched[cells[i].id]; left > 0) {
      --left;
      result[i] = notInPlace;
    }
  }
  return result;
}

TEST(GridCheckCode, MarksMisplacedPinsByTheRuleOverManyRandomLines) {
  // The seed is fixed so that the round number in a failure message leads back to the same line.
  engine::Random random(20240);
  for (int round = 0; round < 20000; ++round) {
    const auto length = random.Range(1, 9);
    // At most 6 kinds for up to 8 cells makes repeated pins common, and repeats are where the
    // marks are hard to get right. The upper bound of Range is exclusive.
    const auto kinds = random.Range(1, 7);
    std::vector<std::int32_t> code;
    std::vector<Cell> cells;
    for (int i = 0; i < length; ++i) code.push_back(random.Range(1, kinds + 1));
    for (int i = 0; i < length; ++i) {
      // Some cells are carried-over ok pins, as in every line after the first.
      if (random.Range(0, 4) == 0) {
        // A carried pin copies code[i], because an ok cell must really match its position.
        // Expected looks at ids alone and so reaches ok for it as well.
        cells.push_back(Cell{code[i], ok});
      } else {
        cells.push_back(Cell{random.Range(1, kinds + 1), placed});
      }
    }
    // CheckCode overwrites the states, so the line is copied first. The copy shows afterwards that
    // no id changed and that no carried ok was downgraded.
    const auto carried = cells;
    const auto expected = Expected(code, cells);
    Grid::CheckCode(cells, code);
    ASSERT_EQ(States(cells), expected) << "code " << ::testing::PrintToString(code) << " round " << round;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      ASSERT_EQ(cells[i].id, carried[i].id);
      if (carried[i].state == ok) {
        ASSERT_EQ(cells[i].state, ok);
      }
    }
  }
}

// Scoring must not depend on ids being small, positive or close together, so any table indexed by
// id needs a path for the others. Even 0, which marks a free cell on the active line, is scored
// here like any other pin.
TEST(GridCheckCode, MarksPinsOfAnyIdByTheSameRule) {
  // The first ids are the small ones the game deals; the later ones are far apart, huge or negative.
  const std::int32_t ids[] = {1, 2, 0, 31, 3, 17, 32, -1, 1000, 1 << 30, -40};
  engine::Random random(515);
  for (int round = 0; round < 5000; ++round) {
    const auto length = random.Range(1, 11);
    // kinds selects a prefix of ids: 3 draws from 1, 2 and 0, while 11 draws from the whole array.
    // It may not exceed the array size, since it is the exclusive bound of the index below.
    const auto kinds = random.Range(1, 12);
    std::vector<std::int32_t> code;
    std::vector<Cell> cells;
    for (int i = 0; i < length; ++i) code.push_back(ids[random.Range(0, kinds)]);
    for (int i = 0; i < length; ++i) cells.push_back(Cell{ids[random.Range(0, kinds)], placed});
    const auto expected = Expected(code, cells);
    Grid::CheckCode(cells, code);
    ASSERT_EQ(States(cells), expected) << "code " << ::testing::PrintToString(code) << " round " << round;
  }
}

TEST(GridPlace, PlaysTheThreeLineLevelToAWin) {
  const std::vector<std::int32_t> code = {1, 2, 3, 4};
  // The arguments are the number of lines, the cells in a line and the version, which each later
  // board takes over unchanged.
  const auto start = std::make_shared<const Grid>(3, 4, 7);

  const auto first = PlaceAll(start, {1, 3, 2, 4}, code);
  ASSERT_EQ(first->state(), GridState::inProgress);
  EXPECT_EQ(first->lines()[0].state, LineState::completed);
  EXPECT_EQ(States(first->lines()[0].cells), (std::vector<CellState>{ok, notInPlace, notInPlace, ok}));
  EXPECT_EQ(first->lines()[1].state, LineState::active);
  // Whole cells are compared, id and state. The misplaced 3 and 2 are dropped, not carried, and
  // their cells are free again.
  EXPECT_EQ(first->lines()[1].cells, (std::vector<Cell>{{1, ok}, {}, {}, {4, ok}}));
  EXPECT_EQ(first->LastCompletedLine(), 0);

  const auto oneMore = first->Place(2, code);
  EXPECT_EQ(oneMore->lines()[1].cells, (std::vector<Cell>{{1, ok}, {2, placed}, {}, {4, ok}}));
  EXPECT_EQ(oneMore->state(), GridState::inProgress);

  const auto won = oneMore->Place(3, code);
  EXPECT_EQ(won->state(), GridState::find);
  EXPECT_EQ(won->lines()[1].state, LineState::completed);
  EXPECT_TRUE(Grid::IsAllOk(won->lines()[1].cells));
  // Winning activates no further line: the unused one still has its four blank cells and no
  // carried pins.
  EXPECT_EQ(won->lines()[2], (Line{std::vector<Cell>(4), LineState::unactive}));
  EXPECT_EQ(won->LastCompletedLine(), 1);
  EXPECT_EQ(won->version(), 7);
}

TEST(GridPlace, LosesWhenTheLastLineIsScoredWithoutAWin) {
  const std::vector<std::int32_t> code = {1, 2};
  // 2 1 against 1 2 has both pins misplaced, so nothing is carried. The second line needs two pins
  // again, and four placements fill the board.
  const auto lost = PlaceAll(std::make_shared<const Grid>(2, 2, 1), {2, 1, 2, 1}, code);
  EXPECT_EQ(lost->state(), GridState::notFind);
  for (const auto& line : lost->lines()) EXPECT_EQ(line.state, LineState::completed);
  EXPECT_EQ(lost->LastCompletedLine(), 1);
}

TEST(GridPlace, EndsABoardOfOneLineWithItsFirstFullLine) {
  const std::vector<std::int32_t> code = {3, 1, 2};
  EXPECT_EQ(PlaceAll(std::make_shared<const Grid>(1, 3, 0), {3, 1, 2}, code)->state(), GridState::find);
  // 3 2 1 has the right pins but only the first in its place. With no line left to go on to, that
  // is a loss.
  EXPECT_EQ(PlaceAll(std::make_shared<const Grid>(1, 3, 0), {3, 2, 1}, code)->state(), GridState::notFind);
}

TEST(GridPlace, NeverChangesItsGridAndAlwaysReturnsANewObject) {
  const std::vector<std::int32_t> code = {1, 2, 3};
  const auto grid = PlaceAll(std::make_shared<const Grid>(3, 3, 2), {1, 2}, code);
  // ToLines makes a separate list of lines, so the later comparison is with the content from
  // before the move.
  const auto before = grid->lines().ToLines();
  const auto next = grid->Place(3, code);
  EXPECT_NE(next, grid);
  EXPECT_EQ(grid->lines().ToLines(), before);
  EXPECT_EQ(grid->state(), GridState::inProgress);
  EXPECT_EQ(next->state(), GridState::find);
}

// Placing on a finished board is neither an error nor a null result: callers get a fresh object
// with the same lines, state and version. The three boards are one that is won, one that is lost
// and one without any lines.
TEST(GridPlace, OnAFinishedBoardReturnsAnEqualNewBoard) {
  const std::vector<std::int32_t> code = {1, 2};
  const std::vector<GridPtr> finished = {
      PlaceAll(std::make_shared<const Grid>(3, 2, 4), {1, 2}, code),
      PlaceAll(std::make_shared<const Grid>(1, 2, 4), {2, 1}, code),
      std::make_shared<const Grid>(0, 0, 0),
  };
  for (const auto& grid : finished) {
    const auto again = grid->Place(1, code);
    EXPECT_NE(again, grid);
    EXPECT_EQ(again->lines(), grid->lines());
    EXPECT_EQ(again->state(), grid->state());
    EXPECT_EQ(again->version(), grid->version());
  }
}

TEST(GridPlace, SkipsCarriedOkCells) {
  const std::vector<std::int32_t> code = {1, 2, 3, 4};
  auto grid = PlaceAll(std::make_shared<const Grid>(3, 4, 0), {1, 5, 5, 4}, code);
  ASSERT_EQ(grid->lines()[1].cells, (std::vector<Cell>{{1, ok}, {}, {}, {4, ok}}));
  grid = grid->Place(6, code);
  EXPECT_EQ(grid->lines()[1].state, LineState::active);
  grid = grid->Place(6, code);
  EXPECT_EQ(grid->lines()[1].state, LineState::completed);
  EXPECT_EQ(States(grid->lines()[1].cells), (std::vector<CellState>{ok, ko, ko, ok}));
  EXPECT_EQ(grid->lines()[2].cells, (std::vector<Cell>{{1, ok}, {}, {}, {4, ok}}));
}

TEST(GridTakeBack, FreesThePinAndMovesTheLaterOnesOfItsLineOneFreeCellLeft) {
  const std::vector<std::int32_t> code = {1, 2, 3, 4, 5};
  // Line 1 carries 1 and 4 (cells 0 and 3); the player has put 7 and 8 in its first free cells.
  auto grid = PlaceAll(std::make_shared<const Grid>(3, 5, 7), {1, 6, 6, 4, 6}, code);
  grid = PlaceAll(grid, {7, 8}, code);
  ASSERT_EQ(grid->lines()[1].cells, (std::vector<Cell>{{1, ok}, {7, placed}, {8, placed}, {4, ok}, {}}));
  // cell is the index passed to TakeBack, and line is the active line expected afterwards. In both
  // cases the carried 1 and 4 keep their cells, and a pin that moves left skips over them.
  const struct Case {
    std::int32_t cell;
    std::vector<Cell> line;
  } cases[] = {
      {1, {{1, ok}, {8, placed}, {}, {4, ok}, {}}},  // the later pin moves into the freed cell
      {2, {{1, ok}, {7, placed}, {}, {4, ok}, {}}},  // the last placed pin: just freed
  };
  for (const Case& c : cases) {
    const GridPtr back = grid->TakeBack(c.cell);
    ASSERT_NE(back, nullptr) << c.cell;
    EXPECT_EQ(back->lines()[1].cells, c.line) << c.cell;
    EXPECT_EQ(back->lines()[0], grid->lines()[0]) << "a scored line never changes";
    EXPECT_EQ(back->version(), grid->version());
    EXPECT_EQ(back->state(), GridState::inProgress);
    // The next placement fills the first free cell again, and the line scores when it is full.
    const GridPtr refilled = PlaceAll(back, {9, 9}, code);
    // Cells 1, 2 and 4 are not carried. Taking one pin back leaves one of them filled, so two more
    // pins complete the line whichever pin was taken.
    EXPECT_EQ(refilled->lines()[1].state, LineState::completed) << c.cell;
  }
  // Both cases start from the same grid, which works only because TakeBack does not alter it.
  EXPECT_EQ(grid->lines()[1].cells[1], (Cell{7, placed})) << "the board taken from is unchanged";
}

TEST(GridTakeBack, RefusesWhatIsNotAPlacedUnscoredPinOfTheActiveLine) {
  const std::vector<std::int32_t> code = {1, 2, 3};
  const GridPtr grid = PlaceAll(std::make_shared<const Grid>(3, 3, 0), {1, 5, 5, 6}, code);
  ASSERT_EQ(grid->lines()[1].cells, (std::vector<Cell>{{1, ok}, {6, placed}, {}}));
  // In order these are a carried ok pin, a free cell, an index before the line and one past its
  // end. Each gives a null pointer, not an exception, so callers must test the result.
  for (const std::int32_t cell : {0, 2, -1, 3}) EXPECT_EQ(grid->TakeBack(cell), nullptr) << "cell " << cell;
  // The finished board has no active line, so even a valid cell index with a pin in it is refused.
  const GridPtr won = PlaceAll(std::make_shared<const Grid>(2, 3, 0), {1, 2, 3}, code);
  ASSERT_EQ(won->state(), GridState::find);
  EXPECT_EQ(won->TakeBack(0), nullptr) << "a finished board";
}

TEST(GridPlace, RejectsScoringAgainstACodeOfAnotherLengthAndKeepsTheBoard) {
  const auto grid = PlaceAll(std::make_shared<const Grid>(2, 3, 0), {1, 2}, {1, 2, 3});
  const std::vector<std::int32_t> shortCode = {1, 2};
  // The third pin fills the line and so triggers scoring, which is where the short code is
  // detected. The exception leaves no half-changed board, because the new state was never written
  // to grid.
  EXPECT_THROW((void)grid->Place(3, shortCode), std::invalid_argument);
  EXPECT_EQ(grid->lines()[0].cells, (std::vector<Cell>{{1, placed}, {2, placed}, {}}));
}

// Checks what must hold on a board after any number of moves. It returns void because the ASSERT
// macros need that, and a failed one leaves only this function, so a caller that must stop wraps
// the call in ASSERT_NO_FATAL_FAILURE.
void ExpectInvariants(const Grid& grid, std::size_t cellSize) {
  const auto& lines = grid.lines();
  const auto active = std::ranges::count(lines, LineState::active, &LineView::state);
  ASSERT_LE(active, 1);
  if (grid.state() != GridState::inProgress) {
    ASSERT_EQ(active, 0);
  }
  // A loss means that every line was used up. A win may leave unactive lines behind, so it gets no
  // such check.
  if (grid.state() == GridState::notFind) {
    ASSERT_TRUE(std::ranges::all_of(lines, [](const LineView& l) { return l.state == LineState::completed; }));
  }
  // Lines run completed*, then the active one (while in progress), then unactive.
  std::size_t i = 0;
  while (i < lines.size() && lines[i].state == LineState::completed) ++i;
  // After the completed lines, a running game must have exactly one more line in play; a finished
  // one goes straight on to the unactive lines, if there are any.
  if (grid.state() == GridState::inProgress) {
    ASSERT_LT(i, lines.size());
    ASSERT_EQ(lines[i].state, LineState::active);
    ++i;
  }
  for (; i < lines.size(); ++i) ASSERT_EQ(lines[i].state, LineState::unactive);
  for (const auto& line : lines) {
    ASSERT_EQ(line.cells.size(), cellSize);
    for (const auto& cell : line.cells) {
      switch (line.state) {
        case LineState::unactive:
          ASSERT_EQ(cell, Cell{});
          break;
        case LineState::active:
          ASSERT_TRUE(cell.state == ok || cell.state == placed || cell.state == empty);
          // On the active line, id 0 and the empty state go together, so either one can be used to
          // find a free cell.
          ASSERT_EQ(cell.state == empty, cell.id == 0);
          break;
        case LineState::completed:
          // Scoring replaces every placed mark, so a completed line holds neither placed nor empty
          // cells.
          ASSERT_TRUE(cell.state == ok || cell.state == notInPlace || cell.state == ko);
          break;
      }
    }
  }
}

// Plays boards of up to 8 lines and 7 cells to their end and checks each step. The game number
// serves as the version, so a board that lost its version would show up.
TEST(GridPlace, KeepsTheBoardInvariantsThroughoutRandomGames) {
  engine::Random random(99);
  for (int game = 0; game < 500; ++game) {
    const auto cellSize = random.Range(1, 8);
    const auto lineCount = random.Range(1, 9);
    const auto kinds = random.Range(1, 6);
    std::vector<std::int32_t> code;
    for (int i = 0; i < cellSize; ++i) code.push_back(random.Range(1, kinds + 1));

    GridPtr grid = std::make_shared<const Grid>(lineCount, cellSize, game);
    ExpectInvariants(*grid, static_cast<std::size_t>(cellSize));
    int placements = 0;
    while (grid->state() == GridState::inProgress) {
      // Holding the old pointer keeps the previous board alive after grid is reassigned; line
      // below points into it.
      const auto previous = grid;
      const auto previousLines = previous->lines().ToLines();
      grid = grid->Place(random.Range(1, kinds + 1), code);
      ++placements;
      ASSERT_EQ(previous->lines().ToLines(), previousLines);
      ASSERT_EQ(grid->version(), game);
      ASSERT_NO_FATAL_FAILURE(ExpectInvariants(*grid, static_cast<std::size_t>(cellSize)));
      // Pins already in the active line stay where they are.
      const auto line =
          std::ranges::find(previous->lines().begin(), previous->lines().end(), LineState::active, &LineView::state);
      const auto index = static_cast<std::size_t>(line - previous->lines().begin());
      // The same line index is read on the new board, even if this move completed the line.
      // Scoring may change the states, but each pin must still be in its cell.
      for (std::size_t c = 0; c < line->cells.size(); ++c) {
        if (line->cells[c].state != empty) {
          ASSERT_EQ(grid->lines()[index].cells[c].id, line->cells[c].id);
        }
      }
      // This also keeps the loop finite: a placement uses up one cell, so a game that outlasts the
      // cell count has gone wrong.
      ASSERT_LE(placements, lineCount * cellSize);
    }
    if (grid->state() == GridState::find) {
      EXPECT_TRUE(Grid::IsAllOk(grid->lines()[static_cast<std::size_t>(grid->LastCompletedLine())].cells));
    }
  }
}

TEST(GridConstruction, BuildsAnEmptyBoardWithTheFirstLineActive) {
  const Grid grid(3, 5, 9);
  ASSERT_EQ(grid.lines().size(), 3u);
  EXPECT_EQ(grid.lines()[0].state, LineState::active);
  EXPECT_EQ(grid.lines()[1].state, LineState::unactive);
  EXPECT_EQ(grid.lines()[2].cells, std::vector<Cell>(5));
  EXPECT_EQ(grid.state(), GridState::inProgress);
  EXPECT_EQ(grid.version(), 9);
  // -1 stands for no completed line, on a fresh board and on one with no lines at all. Check it
  // before using the result as an index.
  EXPECT_EQ(grid.LastCompletedLine(), -1);

  const Grid none(0, 0, 0);
  EXPECT_TRUE(none.lines().empty());
  EXPECT_EQ(none.LastCompletedLine(), -1);
}

TEST(GridConstruction, HoldsTheGivenLinesAndPlaysOnFromThem) {
  const std::vector<Line> lines = {
      {{{1, ok}, {3, ko}}, LineState::completed},
      {{{1, ok}, {}}, LineState::active},
      {std::vector<Cell>(2), LineState::unactive},
  };
  const Grid grid(lines, GridState::inProgress, 3);
  EXPECT_EQ(grid.lines().ToLines(), lines);
  EXPECT_EQ(grid.LastCompletedLine(), 0);
  const std::vector<std::int32_t> code = {1, 2};
  // The carried 1 together with the new 2 matches the code, so a single pin wins on a board built
  // from given lines.
  EXPECT_EQ(grid.Place(2, code)->state(), GridState::find);
}

// All lines of a board share one cell count; 2 cells followed by 3 is rejected on construction.
TEST(GridConstruction, RejectsLinesOfDifferentLengths) {
  const std::vector<Line> lines = {{std::vector<Cell>(2), LineState::active},
                                   {std::vector<Cell>(3), LineState::unactive}};
  EXPECT_THROW(Grid(lines, GridState::inProgress, 0), std::invalid_argument);
}

// A copied or assigned board must not depend on the one it came from, so the source is released
// before either is read or played on.
TEST(GridConstruction, CopiesOutliveThePlacedBoardTheyCameFrom) {
  const std::vector<std::int32_t> code = {1, 2, 3};
  auto board = PlaceAll(std::make_shared<const Grid>(3, 3, 5), {1, 3, 2, 3}, code);
  const auto expected = board->lines().ToLines();
  const Grid copy = *board;
  // It starts with another size and version, so the assignment has to replace everything and not
  // just the cells.
  Grid assigned(1, 1, 0);
  assigned = *board;
  board.reset();
  // The cast gives both list elements the type const Grid*; otherwise the element type could not
  // be deduced.
  for (const Grid* grid : {&copy, static_cast<const Grid*>(&assigned)}) {
    EXPECT_EQ(grid->lines().ToLines(), expected);
    EXPECT_EQ(grid->version(), 5);
    EXPECT_EQ(grid->Place(2, code)->lines()[1].cells, (std::vector<Cell>{{1, ok}, {3, notInPlace}, {2, notInPlace}}));
  }
}

// Only negative sizes are rejected; zero lines and zero cells make a valid, empty board.
TEST(GridConstruction, RejectsNegativeSizes) {
  EXPECT_THROW(Grid(-1, 4, 0), std::invalid_argument);
  EXPECT_THROW(Grid(4, -1, 0), std::invalid_argument);
}

// A misplaced pin is cleared just like a wrong one, since only an ok pin has a known cell.
TEST(GridHelpers, PrepareNextGuessKeepsOnlyOkPins) {
  const std::vector<Cell> scored = {{1, ok}, {2, notInPlace}, {3, ko}, {4, ok}};
  EXPECT_EQ(Grid::PrepareNextGuess(scored), (std::vector<Cell>{{1, ok}, {}, {}, {4, ok}}));
}

// Both checks hold for an empty list because no cell contradicts them. In the partial line, the
// free cell is enough to fail the first and the unscored pin to fail the second.
TEST(GridHelpers, EmptyListIsAllPlacedAndAllOk) {
  EXPECT_TRUE(Grid::IsAllPlaced({}));
  EXPECT_TRUE(Grid::IsAllOk({}));
  const std::vector<Cell> partial = {{1, placed}, {}};
  EXPECT_FALSE(Grid::IsAllPlaced(partial));
  EXPECT_FALSE(Grid::IsAllOk(partial));
}

}  // namespace
}  // namespace pinlock
