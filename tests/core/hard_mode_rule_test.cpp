/*
 * Tests the rule that refuses a pin when no code agreeing with the marks so far could hold it next
 * to the pins of the active line. Random boards are judged against the full list of agreeing codes
 * from CodeSolver, which gives an answer reached independently of the rule. Fixed boards then pin
 * down which reason is reported, and a last test settles when a level counts as underway. In each
 * check the board supplies the scored lines, while the active line's pins and the cell to fill are
 * passed separately.
 */
#include "core/hard_mode_rule.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/code_solver.hpp"
#include "core/grid.hpp"
#include "engine/random.hpp"

namespace pinlock {
namespace {

using Reason = HardModeRefusal::Reason;

// The code's length sets the cells per line. Pins continue into the next line when one is full,
// and carried ok cells are skipped, so the list holds only what the player places.
GridPtr Played(std::int32_t lines, const std::vector<std::int32_t>& code, const std::vector<std::int32_t>& pins) {
  GridPtr grid = std::make_shared<const Grid>(lines, static_cast<std::int32_t>(code.size()), 1);
  for (const std::int32_t pin : pins) grid = grid->Place(pin, code);
  return grid;
}

struct ActiveLine {
  std::vector<std::int32_t> pins;  // 0 for a free cell
  // Stays -1 when the board has no active line, or when that line is full.
  std::int32_t firstFree = -1;
};

// A board has at most one active line, so pins ends up with one entry per cell, carried pins
// included. On a finished board it stays empty.
ActiveLine ActiveOf(const Grid& grid) {
  ActiveLine active;
  for (const auto& line : grid.lines()) {
    if (line.state != LineState::active) continue;
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
      active.pins.push_back(line.cells[c].id);
      if (line.cells[c].state == CellState::empty && active.firstFree < 0)
        active.firstFree = static_cast<std::int32_t>(c);
    }
  }
  return active;
}

TEST(HardModeRule, RefusesExactlyThePinsNoAgreeingCodeHoldsBesideTheLine) {
  engine::Random random(7);
  std::int32_t refusals = 0;
  std::int32_t checks = 0;
  for (std::int32_t board = 0; board < 300; ++board) {
    const std::int32_t cells = random.Range(2, 5);
    const std::int32_t kinds = random.Range(2, 6);
    std::vector<std::int32_t> offered;
    for (std::int32_t k = 0; k < kinds; ++k) offered.push_back(k + 1);
    std::vector<std::int32_t> code;
    for (std::int32_t c = 0; c < cells; ++c) code.push_back(offered[static_cast<std::size_t>(random.Range(0, kinds))]);
    // A normal-mode player's lines, then a part of the next one.
    GridPtr grid = std::make_shared<const Grid>(8, cells, 1);
    // Stops short of three full lines' worth of pins, so boards range from untouched to several
    // scored lines with a partly filled one after them.
    const std::int32_t moves = random.Range(0, cells * 3);
    for (std::int32_t m = 0; m < moves && grid->state() == GridState::inProgress; ++m)
      grid = grid->Place(offered[static_cast<std::size_t>(random.Range(0, kinds))], code);
    if (grid->state() != GridState::inProgress) continue;
    const ActiveLine active = ActiveOf(*grid);
    if (active.firstFree < 0) continue;

    CodeSolver solver(offered, static_cast<std::size_t>(cells), 0);
    // Only scored lines carry marks. The active line is left out here and is matched separately,
    // by holds.
    for (const auto& line : grid->lines())
      if (line.state == LineState::completed) solver.AddScoredLine(line.ToLine().cells);
    // At most 5 kinds in 4 cells gives 625 codes, far below 100000, so the list is expected to be
    // complete. The check below relies on that: a missing code would make a pin look impossible.
    const auto agreeing = solver.AllCandidates(100000);
    ASSERT_TRUE(agreeing.has_value());
    const auto cell = static_cast<std::size_t>(active.firstFree);
    const bool noMarks = solver.scoredLines() == 0;

    const HardModeRule rule(offered, *grid);
    for (const std::int32_t pin : offered) {
      // Tells whether code c has the pin in the cell to be filled. With withLine set, c must also
      // agree with the pins already in the active line; free cells, stored as 0, demand nothing.
      auto holds = [&](const CodeSolver::Code& c, bool withLine) {
        if (c[cell] != pin) return false;
        for (std::size_t i = 0; withLine && i < c.size(); ++i)
          if (active.pins[i] != 0 && i != cell && c[i] != active.pins[i]) return false;
        return true;
      };
      // Before the first scored line there are no marks to contradict, so every pin must be
      // allowed.
      const bool possible =
          noMarks || std::any_of(agreeing->begin(), agreeing->end(), [&](const auto& c) { return holds(c, true); });
      const auto refusal = rule.Check(active.pins, active.firstFree, pin);
      ++checks;
      // Checks both directions: a pin that some agreeing code allows must pass, and a pin that
      // none allows must be refused.
      ASSERT_EQ(refusal.has_value(), !possible) << "board " << board << " pin " << pin;
      if (!refusal) continue;
      ++refusals;
      EXPECT_EQ(refusal->cell, active.firstFree);
      const bool inCell =
          std::any_of(agreeing->begin(), agreeing->end(), [&](const auto& c) { return holds(c, false); });
      const bool inCode = std::any_of(agreeing->begin(), agreeing->end(),
                                      [&](const auto& c) { return std::find(c.begin(), c.end(), pin) != c.end(); });
      // The given reason must be true of the agreeing codes, not just the refusal. notInCell
      // requires that the pin occurs in some code but never in this cell, while notWithLine
      // requires that it could stand here if the line's other pins were different.
      switch (refusal->reason) {
        case Reason::notInCode:
          EXPECT_FALSE(inCode);
          break;
        case Reason::cellIs:
          EXPECT_NE(refusal->pin, pin);
          EXPECT_TRUE(
              std::all_of(agreeing->begin(), agreeing->end(), [&](const auto& c) { return c[cell] == refusal->pin; }));
          break;
        case Reason::notInCell:
          EXPECT_TRUE(inCode);
          EXPECT_FALSE(inCell);
          break;
        case Reason::notWithLine:
          EXPECT_TRUE(inCell);
          break;
      }
    }
  }
  // The boards must have put the rule to work both ways.
  EXPECT_GT(refusals, 100);
  EXPECT_GT(checks - refusals, 100);
}

TEST(HardModeRule, NamesThePlainestReason) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> code;
    std::vector<std::int32_t> offered;
    std::vector<std::int32_t> placed;  // every pin placed, the active line's included
    std::int32_t pin;
    // No value means that the pin is allowed. For cellIs the refusal names the pin the cell must
    // hold, so trying 2 reports 1; for the other reasons it names the pin that was tried. The last
    // number is the cell.
    std::optional<HardModeRefusal> expected;
  };
  const Case cases[] = {
      {"a pin every mark left out", {1, 2, 3}, {1, 2, 3, 4}, {4, 4, 4}, 4, HardModeRefusal{Reason::notInCode, 4, 0}},
      // 2 2 against 1 2: the second 2 is right, the first finds no 2 left, so the first cell is a 1.
      {"the one pin a cell can hold", {1, 2}, {1, 2}, {2, 2}, 2, HardModeRefusal{Reason::cellIs, 1, 0}},
      // 1 2 3 against 2 3 1: all three elsewhere, so 1 is not first.
      {"a pin marked elsewhere in that cell",
       {2, 3, 1},
       {1, 2, 3},
       {1, 2, 3},
       1,
       HardModeRefusal{Reason::notInCell, 1, 0}},
      // 2 3 3 against 1 1 2: a 2 elsewhere and no 3, so the first cell is a 1; after 1 1 the last
      // cell must be the 2, though a 1 could be last beside another line.
      {"a pin the line's other pins leave no room for",
       {1, 1, 2},
       {1, 2, 3},
       {2, 3, 3, 1, 1},
       1,
       HardModeRefusal{Reason::notWithLine, 1, 2}},
      {"a pin that fits", {2, 3, 1}, {1, 2, 3}, {1, 2, 3}, 3, std::nullopt},
      {"no marks yet", {1, 2, 3}, {1, 2, 3, 4}, {}, 4, std::nullopt},
  };
  for (const Case& c : cases) {
    // Eight lines are more than any case fills, so there is an active line with a free cell to
    // check.
    const GridPtr grid = Played(8, c.code, c.placed);
    const ActiveLine active = ActiveOf(*grid);
    EXPECT_EQ(HardModeRule(c.offered, *grid).Check(active.pins, active.firstFree, c.pin), c.expected) << c.name;
  }
}

TEST(HardModeRule, ALevelIsUnderwayFromItsFirstPinUntilItEnds) {
  const std::vector<std::int32_t> code = {1, 2};
  // The state of a fresh board is already inProgress, so the state alone cannot decide this; a pin
  // must have been placed as well.
  EXPECT_FALSE(HardModeRule::LevelUnderway(*Played(3, code, {})));
  EXPECT_TRUE(HardModeRule::LevelUnderway(*Played(3, code, {2})));
  EXPECT_TRUE(HardModeRule::LevelUnderway(*Played(3, code, {2, 2})));   // a scored line, the next line bare
  EXPECT_FALSE(HardModeRule::LevelUnderway(*Played(3, code, {1, 2})));  // won
  // The board has one line, so two misplaced pins end the game.
  EXPECT_FALSE(HardModeRule::LevelUnderway(*Played(1, code, {2, 1})));  // lost
}

}  // namespace
}  // namespace pinlock
