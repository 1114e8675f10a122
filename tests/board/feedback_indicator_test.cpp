/*
 * Follows the markers that show how each pin of a completed line scored, from the publication of
 * the score to the next level. Nothing shows for 1 s; then the markers come on together at size 0
 * and grow one after the other, 0.15 s apart, each with a haptic tick. Tests find a marker's cell
 * by its position and its score by the pool that holds it. They also cover restarts in the middle
 * of this, reuse of the pools, a pool that runs out and the separate ad marker.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "board/indicator_on_add.hpp"
#include "feedback_fixture.hpp"
#include "support/log_capture.hpp"

namespace feedback_test {
namespace {

using pinlock::CellState;
using pinlock::GridSize;
using pinlock::Indicator;
using pinlock::IndicatorRenderer;
using pinlock::Line;
using pinlock::LineState;

// Changes are seen once per frame, so a moment can be noticed about a frame late; the half frame
// more takes up rounding.
constexpr double kTolerance = 1.5 * kFrame;

// The cell of `line` whose centre the indicator sits on, -1 for none.
std::int32_t CellOf(const Indicator& indicator, std::int32_t line, std::int32_t cells) {
  for (std::int32_t c = 0; c < cells; ++c) {
    // The centres come from the same GridSize call the tests use for pins, so a tiny distance is
    // enough to match.
    if (glm::length(indicator.transform().position() - GridSize::GetWorldPos(line, c, true)) < 1e-4f) return c;
  }
  return -1;
}

class IndicatorTest : public FeedbackTest {};

TEST_F(IndicatorTest, AScoredLinePopsItsIndicatorsInOneAfterTheOtherWithATickEach) {
  StartLevel(3, 4, {1, 2, 3, 4}, {1, 2, 3, 4});
  Step();
  Place({1, 3, 2, 4});  // ok, notInPlace, notInPlace, ok
  Step();
  const double scored = Now();
  // Drops earlier effects, so the four ticks counted below belong to this line.
  haptics_->Clear();

  std::map<std::int32_t, double> grows;  // cell -> the first frame it had a size
  std::map<std::int32_t, Indicator*> byCell;
  int showEnds = 0;
  // Looks at each frame in turn, because the first frame at which a marker has a size can't be
  // read afterwards.
  while (Now() < scored + 3.0) {
    Step();
    for (Indicator* indicator : Shown()) {
      const std::int32_t cell = CellOf(*indicator, 0, 4);
      ASSERT_GE(cell, 0) << "an indicator off the cells of line 0";
      if (!byCell.contains(cell)) {
        byCell[cell] = indicator;
        // Added once per cell, when its marker is first seen, so showEnds reaches 4 if each marker
        // finishes its show once.
        indicator->m_onShowEnd.push_back([&showEnds] { ++showEnds; });
      }
      if (!grows.contains(cell) && indicator->transform().localScale.x > 0.0f) grows[cell] = Now();
    }
    if (Now() < scored + 1.0 - kTolerance) {
      ASSERT_TRUE(Shown().empty()) << "shown at " << Now() - scored;
    }
  }

  ASSERT_EQ(byCell.size(), 4u);
  const CellState expected[] = {CellState::ok, CellState::notInPlace, CellState::notInPlace, CellState::ok};
  const std::vector<double> peeks = PeekTimes();
  ASSERT_EQ(peeks.size(), 4u) << "one tick per indicator";
  for (std::int32_t c = 0; c < 4; ++c) {
    // Cells 0 to 3 are due 1.0, 1.15, 1.30 and 1.45 s after the scoring.
    const double due = scored + 1.0 + 0.15 * c;
    EXPECT_EQ(StateOf(byCell[c]), expected[c]) << "cell " << c;
    EXPECT_NEAR(grows[c], due, kTolerance) << "cell " << c << " starts growing";
    EXPECT_NEAR(peeks[static_cast<std::size_t>(c)], due, kTolerance) << "tick " << c;
    EXPECT_FLOAT_EQ(byCell[c]->transform().localScale.x, 1.0f) << "settled";
  }
  EXPECT_EQ(showEnds, 4);
}

TEST_F(IndicatorTest, TheIndicatorOvershootsThenSettlesOnTheClock) {
  StartLevel(3, 2, {1, 2}, {1, 2});
  Step();
  Place({2, 1});
  Step();
  StepSeconds(1.0);
  ASSERT_EQ(Shown().size(), 2u);
  // Both pins are in the wrong place, so both markers come from one pool and the second shown is
  // that of cell 1.
  Indicator* second = Shown()[1];
  // The second waits out 0.15 s at size 0, grows for 0.75 s to 1.2, then settles to 1 in 0.25 s.
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(second->transform().localScale.y, 0.0f);
  // 0.1 + 0.75 = 0.85 s, just short of the top at 0.15 + 0.75 = 0.90 s; the margin of 0.01 takes
  // up the difference.
  StepSeconds(0.75);
  EXPECT_NEAR(second->transform().localScale.y, 1.2f, 0.01f) << "near the top of its growth";
  // 1.2 s in all, past the end of the settling at 0.15 + 0.75 + 0.25 = 1.15 s.
  StepSeconds(0.35);
  EXPECT_NEAR(second->transform().localScale.y, 1.0f, 1e-4f);
}

TEST_F(IndicatorTest, EachScoredLineKeepsItsIndicatorsUntilTheNextLevel) {
  StartLevel(4, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  // The code has a single 3, used up by the match in the last cell, so the other two score ko and
  // not notInPlace.
  Place({3, 3, 3});  // ko, ko, ok
  Step();
  StepSeconds(3.0);
  Place({1, 1});  // line 1: 1, 1, 3 -> ok, ko, ok
  Step();
  StepSeconds(0.9);
  EXPECT_EQ(Shown().size(), 3u) << "line 1's indicators wait out their second";
  StepSeconds(2.0);
  const auto shown = Shown();
  ASSERT_EQ(shown.size(), 6u);
  std::map<std::pair<std::int32_t, std::int32_t>, CellState> cells;
  for (Indicator* indicator : shown) {
    for (std::int32_t line : {0, 1}) {
      const std::int32_t c = CellOf(*indicator, line, 3);
      // A marker on neither line gets no entry, and two on one cell share an entry; either way the
      // map would come out short of the six expected.
      if (c >= 0) cells[{line, c}] = StateOf(indicator);
    }
  }
  const std::map<std::pair<std::int32_t, std::int32_t>, CellState> expected{
      {{0, 0}, CellState::ko}, {{0, 1}, CellState::ko}, {{0, 2}, CellState::ok},
      {{1, 0}, CellState::ok}, {{1, 1}, CellState::ko}, {{1, 2}, CellState::ok}};
  EXPECT_EQ(cells, expected);

  // The new level clears them in its own publication, before any line of the new board is scored.
  Restart();
  Step();
  EXPECT_TRUE(Shown().empty());
}

TEST_F(IndicatorTest, APlacementThatCompletesNoLineChangesNoIndicator) {
  StartLevel(3, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  Place({3, 2, 1});
  Step();
  StepSeconds(2.5);
  const auto before = Shown();
  ASSERT_EQ(before.size(), 3u);
  const auto peeks = PeekTimes().size();
  Place({2});
  StepSeconds(2.5);
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(PeekTimes().size(), peeks);
}

TEST_F(IndicatorTest, ARestartBeforeTheIndicatorsShowLeavesTheNewBoardClear) {
  StartLevel(2, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  Place({3, 2, 1});
  Place({2, 1});  // the last line: lost, the fail panel's restart is at hand at once
  Step();
  ASSERT_EQ(Board().state(), pinlock::GridState::notFind);
  // Half of the 1 s wait, so the old line's markers are still to come when the board is replaced.
  StepSeconds(0.5);
  Restart();
  StartLevel(2, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  // Cleared after the new board is published, so a tick left over from the old line would be
  // caught.
  haptics_->Clear();
  StepSeconds(3.0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(PeekTimes().empty());
}

TEST_F(IndicatorTest, AnIndicatorSwitchedOffMidPopNeitherTicksNorGrows) {
  StartLevel(3, 4, {1, 2, 3, 4}, {1, 2, 3, 4});
  Step();
  Place({1, 2, 3, 4});
  Step();
  // All four are on by now, but the last is due to grow and tick at 1.45 s, so the restart catches
  // it while it waits.
  StepSeconds(1.05);
  ASSERT_EQ(Shown().size(), 4u);
  Indicator* last = Shown()[3];
  haptics_->Clear();
  Restart();
  Step();
  ASSERT_TRUE(Shown().empty());
  const glm::vec3 scale = last->transform().localScale;
  StepSeconds(2.0);
  EXPECT_TRUE(PeekTimes().empty());
  EXPECT_EQ(last->transform().localScale, scale);
}

TEST_F(IndicatorTest, PlayReusesThePoolAndCreatesNothing) {
  // Counted after the fixture has built the pools, so an object created during play would raise
  // it.
  const auto objects = scene->objects().size();
  std::set<Indicator*> seen;
  for (int level = 0; level < 3; ++level) {
    Restart();
    StartLevel(3, 4, {1, 2, 3, 4}, {4, 3, 2, 1});
    Step();
    Place({1, 2, 3, 4});
    Step();
    StepSeconds(3.0);
    Place({4, 3, 2, 1});  // the win
    Step();
    StepSeconds(3.0);
    // The first line has each pin in the wrong place and carries none, so the win takes four more:
    // 4 notInPlace and 4 ok markers.
    ASSERT_EQ(Shown().size(), 8u);
    for (Indicator* indicator : Shown()) seen.insert(indicator);
  }
  EXPECT_EQ(scene->objects().size(), objects);
  std::size_t pooled = 0;
  for (const auto& [state, list] : feedback_.pool->m_dico) pooled += list.size();
  EXPECT_EQ(pooled, 3u * 12u);
  // The next level frees the markers and the search starts again at the front, so three levels
  // share these 8 instead of using 24.
  EXPECT_LE(seen.size(), 8u) << "each level takes the same first free indicators";
}

TEST_F(IndicatorTest, GetIndexIsTheLastCompletedLine) {
  // The lines have no cells, since the index depends on their states alone.
  auto line = [](LineState s) { return Line{{}, s}; };
  const struct {
    std::vector<Line> lines;
    std::int32_t index;
  } cases[] = {
      {{}, -1},
      {{line(LineState::active), line(LineState::unactive)}, -1},
      {{line(LineState::completed), line(LineState::active)}, 0},
      {{line(LineState::completed), line(LineState::completed), line(LineState::unactive)}, 1},
      {{line(LineState::completed), line(LineState::completed), line(LineState::completed)}, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IndicatorRenderer::GetIndex(pinlock::Grid(c.lines, pinlock::GridState::inProgress, 0).lines()), c.index);
  }
}

class SmallPoolTest : public FeedbackTest {
 protected:
  [[nodiscard]] pinlock::FeedbackDesign Design() const override {
    pinlock::FeedbackDesign design;
    design.indicators.poolSize = 2;
    return design;
  }
};

TEST_F(SmallPoolTest, AnExhaustedPoolIsLoggedAndTheLineGoesOnWithoutTheMissingMarkers) {
  testing_support::LogCapture log;
  StartLevel(2, 4, {1, 2, 3, 4, 5}, {1, 2, 3, 4});
  Step();
  // Three ko markers are wanted and the pool has two, so two ko and one ok are shown, and the ok
  // one is the third.
  Place({5, 5, 5, 4});  // ko, ko, ko, ok
  Step();
  StepSeconds(3.0);
  const auto shown = Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(CellOf(*shown[2], 0, 4), 3) << "the ok marker of the last cell is still placed";
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "every ko indicator is on show"));
  // A state without a pool gives null.
  EXPECT_EQ(pinlock::IndicatorPool::GetIndicator(CellState::placed), nullptr);
}

TEST_F(IndicatorTest, IndicatorOnAddPopsOnlyInAdMode) {
  auto& object = scene->CreateObject("Extra");
  auto& marker = object.CreateChild("Marker");
  // The marker is a child, so it can be off while the component on its parent stays active.
  marker.SetActive(false);
  auto& onAdd = object.AddComponent<pinlock::IndicatorOnAdd>();
  onAdd.m_target = &marker.transform();
  onAdd.m_delayShow = 0.5f;
  onAdd.m_delayHide = 0.25f;
  onAdd.Run();
  Step();
  EXPECT_FALSE(marker.activeSelf()) << "the game is not in ad mode";

  // Called directly, as Run() leaves the marker off here.
  onAdd.Pop();
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_EQ(marker.transform().localScale, glm::vec3(0.0f));
  StepSeconds(1.5);
  EXPECT_NEAR(marker.transform().localScale.x, 0.34f, 1e-4f);
  StepSeconds(0.25);
  EXPECT_NEAR(marker.transform().localScale.x, 0.34f, 1e-3f) << "waits out the hide delay";
  // The 0.25 s hide delay is over, and a further second is enough to shrink from 0.34 to nothing.
  StepSeconds(1.0);
  EXPECT_NEAR(marker.transform().localScale.x, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace feedback_test
