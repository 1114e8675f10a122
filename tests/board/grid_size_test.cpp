/*
 * Checks the world positions given for lines and cells against numbers worked out by hand. Tests
 * start a level of some size and ask GridSize straight away, without stepping a frame. Cells run
 * along x and lines along z.
 */
#include "board/grid_size.hpp"

#include <gtest/gtest.h>

#include "board_fixture.hpp"

namespace board_test {
namespace {

using pinlock::GridSize;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

using GridSizeTest = BoardTest;

TEST_F(GridSizeTest, LinesStartAtTheirLeftEndAndCellsAtTheirCentres) {
  StartLevel(4, 4, {1, 2}, {1, 2, 1, 2});
  ExpectNear(GridSize::GetWorldPos(0, 0, false), {-3.0f, 0.0f, -1.7f});
  ExpectNear(GridSize::GetWorldPos(2, 0, false), {-3.0f, 0.0f, 2.2f});
  // Cell 3 gives the same point as cell 0: the cell index has no effect when the line's start is
  // asked for.
  ExpectNear(GridSize::GetWorldPos(2, 3, false), {-3.0f, 0.0f, 2.2f});
  ExpectNear(GridSize::GetWorldPos(2, 1, true), {-0.75f, 0.0f, 2.2f});
}

TEST_F(GridSizeTest, BoardsBelowSixLinesGetAGapAndFromSixOnTheyCloseUp) {
  struct Case {
    std::int32_t lines, line;
    float z;
  };
  // z = 1.7 - 1.7 * lines / 2 + (gap + 1.7) * line
  const std::vector<Case> cases{{1, 0, 0.85f}, {5, 0, -2.55f}, {5, 1, -0.6f},
                                {5, 4, 5.25f}, {6, 0, -3.4f},  {6, 1, -1.7f},
                                {6, 5, 5.1f},  {10, 9, 8.5f},  {12, 11, 1.7f - 10.2f + 18.7f}};
  for (const auto& c : cases) {
    StartLevel(c.lines, 3, {1}, {1, 1, 1});
    EXPECT_NEAR(GridSize::GetWorldPos(c.line, 0, false).z, c.z, 1e-4f) << c.lines << " lines, line " << c.line;
  }
  StartLevel(5, 3, {1}, {1, 1, 1});
  const float five = GridSize::GetWorldPos(1, 0, false).z - GridSize::GetWorldPos(0, 0, false).z;
  StartLevel(6, 3, {1}, {1, 1, 1});
  const float six = GridSize::GetWorldPos(1, 0, false).z - GridSize::GetWorldPos(0, 0, false).z;
  // Lines lie 1.7 apart on six lines against 1.95 on five, the difference being the 0.25 gap.
  EXPECT_LT(six, five);
}

TEST_F(GridSizeTest, TheCellOffsetAndTheBoardOriginMoveEveryPosition) {
  gridSize_->m_offsetCell = {1.6f, 0.0f, 0.3f};
  gridSize_->transform().localPosition = {1.0f, 2.0f, 3.0f};
  StartLevel(4, 4, {1}, {1, 1, 1, 1});
  // The line still starts 3 left of the origin despite the wider offset, which moves just the
  // cells: cell 2 lies at x = 1 + 1.6 * 2.5 - 3 = 2, and its z gains the 0.3.
  ExpectNear(GridSize::GetWorldPos(0, 2, true), {1.0f + 1.6f * 2.5f - 3.0f, 2.0f, 3.0f - 1.7f + 0.3f});
  ExpectNear(GridSize::GetWorldPos(0, 2, false), {1.0f - 3.0f, 2.0f, 3.0f - 1.7f});
}

TEST_F(GridSizeTest, ABoardWithoutLinesKeepsTheCountsOfTheLastBoard) {
  // The store's first board has no lines: the counts are still 0.
  ExpectNear(GridSize::GetWorldPos(0, 0, false), {0.0f, 0.0f, 1.7f});
  // The lookup that follows is made while the 4 by 4 board is current, so its counts can be taken
  // up before the empty board replaces it.
  StartLevel(4, 4, {1}, {1, 1, 1, 1});
  (void)GridSize::GetWorldPos(0, 0, false);
  StartLevel(0, 0, {1}, {});
  // With a line count of 0, z would come out as 1.7 + 1.95 * 2 = 5.6.
  ExpectNear(GridSize::GetWorldPos(2, 1, true), {-0.75f, 0.0f, 2.2f});
  EXPECT_EQ(gridSize_->m_lineCount, 4);
  EXPECT_EQ(gridSize_->m_cellCount, 4);
}

}  // namespace
}  // namespace board_test
