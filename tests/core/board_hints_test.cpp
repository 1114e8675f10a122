/*
 * Checks which cell and pin the next hint names over a table of boards for one code, and that
 * saved hints read back equal.
 */
#include "core/board_hints.hpp"

#include <gtest/gtest.h>

#include "persistence/document_object.hpp"

namespace pinlock {
namespace {

TEST(NextHint, IsTheLeftmostCellThePlayerDoesNotKnowWithTheCodesPin) {
  const std::vector<std::int32_t> code = {3, 1, 2, 1};
  struct Case {
    const char* name;
    std::vector<std::int32_t> placed;
    std::vector<std::int32_t> hinted;
    std::optional<Hint> expected;
  };
  // A hint is a cell counted from 0 and its pin. With 3 2 4 1 placed, cells 0 and 3 are known; a
  // hint on cell 1 leaves cell 2, whose pin is 2.
  const Case cases[] = {
      {"a fresh board", {}, {}, Hint{0, 3}},
      {"pins placed but not scored are not known", {3, 1}, {}, Hint{0, 3}},
      // 3 2 2 1 scores ok ko ok ok: the second cell is the one left.
      {"cells carried as ok are known", {3, 2, 2, 1}, {}, Hint{1, 1}},
      {"hinted cells are known", {}, {0, 1}, Hint{2, 2}},
      {"a cell carried and one hinted", {3, 2, 4, 1}, {1}, Hint{2, 2}},
      {"nothing left to tell", {3, 2, 4, 1}, {1, 2}, std::nullopt},
      {"a won board", {3, 1, 2, 1}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    GridPtr grid = std::make_shared<const Grid>(6, 4, 1);
    // Place returns a new grid. The row is scored at its fourth pin, so two pins leave nothing
    // known.
    for (const std::int32_t pin : c.placed) grid = grid->Place(pin, code);
    EXPECT_EQ(NextHint(*grid, code, c.hinted), c.expected) << c.name;
  }
}

TEST(BoardHints, ReadBackFromTheirText) {
  const BoardHints hints{12, 0xBEEFu, {2, 0}};
  EXPECT_EQ(ReadObject<BoardHints>(WriteObject(hints)), hints);
}

}  // namespace
}  // namespace pinlock
