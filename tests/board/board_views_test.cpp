/*
 * Plays boards through the store and checks what the line views do with the published state: where
 * the lines stand, which are drawn, when input is paused and which pins are in use. Tests dispatch
 * actions, step a frame so the views can react, and then step on through the timed rise of the
 * next line. After a line that neither wins nor loses, the wait, the rise and the hop of the
 * correct pins follow in that order, so most time checks below are sums of those stages.
 */
#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "support/log_capture.hpp"

namespace board_test {
namespace {

using pinlock::CellState;
using pinlock::GridSize;
using pinlock::GridState;
using pinlock::LineRenderer;
using pinlock::MasterDux;
using pinlock::PinPlaceReducer;
using pinlock::TouchInput;

// Dispatches one action per pin with no frame in between, so a whole line can be filled before the
// views next run.
void Place(std::initializer_list<std::int32_t> ids) {
  for (auto id : ids) MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(id));
}

class BoardViewsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    AddLines();
  }

  // Fetches the lines again on each call, so the height belongs to the current board. at() throws
  // on a missing line instead of reading past the end.
  [[nodiscard]] float Y(std::size_t line) const { return Lines().at(line)->transform().position().y; }
};

TEST_F(BoardViewsTest, ANewBoardBuildsItsLinesWithOnlyTheFirstUp) {
  StartLevel(5, 4, {1, 2, 3}, {1, 2, 3, 1});
  Step();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const glm::vec3 origin = GridSize::GetWorldPos(static_cast<std::int32_t>(i), 0, false);
    const glm::vec3 at = lines[i]->transform().position();
    EXPECT_EQ(lines[i]->m_line, static_cast<std::int32_t>(i));
    EXPECT_FLOAT_EQ(at.x, origin.x);
    EXPECT_FLOAT_EQ(at.z, origin.z);
    // The x and z checks above hold for waiting lines too: a waiting line is away from its place
    // in height alone.
    EXPECT_FLOAT_EQ(at.y, i == 0 ? 0.0f : LineRenderer::kHiddenY) << "line " << i;
    EXPECT_EQ(lines[i]->IsShown(), i == 0) << "a waiting line is not drawn; line " << i;
    // ...but its faint outline is, in its place on the board, so the lines left show from the start.
    const engine::MeshRenderer* outline = lines[i]->WaitingOutline();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->isActiveAndEnabled(), i != 0) << "line " << i;
    // The outline's offset cancels the hidden height: with the line's mesh at kHiddenY, the
    // outline stands at kHiddenY - kHiddenY = 0, level with the board.
    EXPECT_NEAR(outline->transform().position().y - lines[i]->m_meshFilter->transform().position().y,
                -LineRenderer::kHiddenY, 1e-5f);
    EXPECT_LT(outline->material->color().a, lines[i]->m_meshFilter->material->color().a);
    // The meshes here are 1.5 wide per cell: 6 for 4 cells, and 9 for the 6 cells of the next
    // board.
    EXPECT_EQ(lines[i]->m_meshFilter->mesh->size.x, 6.0f) << "the mesh for 4 cells";
  }
  EXPECT_FALSE(TouchInput::IsPaused());

  // The next level's board replaces every line; the old ones go at the end of that frame.
  StartLevel(3, 6, {1, 2, 3}, {1, 2, 3, 1, 2, 3});
  Step();
  EXPECT_EQ(Lines().size(), 3u);
  EXPECT_EQ(Lines()[0]->m_meshFilter->mesh->size.x, 9.0f);
}

TEST_F(BoardViewsTest, TheNextLineRisesWhileInputWaitsAndTheOkPinsHopIn) {
  StartLevel(3, 4, {1, 2, 3, 4}, {1, 2, 3, 4});
  Step();
  Place({1, 3, 2, 4});  // ok, notInPlace, notInPlace, ok
  Step();
  ASSERT_EQ(Board().lines()[1].state, pinlock::LineState::active);
  EXPECT_TRUE(TouchInput::IsPaused()) << "paused from the publication on";
  const auto before = PinsInUse().size();

  // 1 s timer, then 4 cells x 0.15 s of delay, then the 1 s rise.
  StepSeconds(1.55);
  // The rise is due at 1 + 4 x 0.15 = 1.6 s, so at 1.55 s nothing has moved yet.
  EXPECT_FLOAT_EQ(Y(1), LineRenderer::kHiddenY);
  EXPECT_FALSE(Lines()[1]->IsShown());
  StepSeconds(0.55);
  EXPECT_GT(Y(1), LineRenderer::kHiddenY);
  EXPECT_TRUE(Lines()[1]->IsShown());
  EXPECT_FALSE(Lines()[1]->WaitingOutline()->isActiveAndEnabled()) << "the rising line takes its outline's place";
  EXPECT_LT(Y(1), 0.0f);
  EXPECT_TRUE(TouchInput::IsPaused());
  // 1.55 + 0.55 + 0.5 = 2.6 s, the end of the 1 s rise that began at 1.6 s.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Y(1), 0.0f);
  EXPECT_FALSE(TouchInput::IsPaused());
  EXPECT_FLOAT_EQ(Y(2), LineRenderer::kHiddenY);

  const auto carried = PinsInUse();
  // Pins 1 and 4 were ok, so two more pins are in use than before the rise.
  EXPECT_EQ(carried.size(), before + 2);
  StepSeconds(1.05);
  for (std::int32_t cell : {0, 3}) {
    const glm::vec3 target = GridSize::GetWorldPos(1, cell, true);
    const std::int32_t id = cell == 0 ? 1 : 4;
    const auto kind = PinsInUse(id);
    EXPECT_TRUE(std::any_of(kind.begin(), kind.end(),
                            [&](auto* pin) { return glm::length(pin->transform().position() - target) < 1e-3f; }))
        << "a pin " << id << " in cell " << cell << " of line 1";
  }
}

TEST_F(BoardViewsTest, APlacementThatLeavesTheLineOpenMovesNothing) {
  StartLevel(3, 4, {1, 2, 3, 4}, {1, 2, 3, 4});
  Step();
  const auto lines = Lines();
  camera_->fieldOfView = 33.0f;
  Place({2, 2});
  // Longer than the 2.6 s a rise would take, so a wrongly started one would show.
  StepSeconds(3.0);
  EXPECT_EQ(Lines(), lines) << "no line is rebuilt";
  EXPECT_FLOAT_EQ(Y(0), 0.0f);
  EXPECT_FLOAT_EQ(Y(1), LineRenderer::kHiddenY);
  EXPECT_FALSE(TouchInput::IsPaused());
}

TEST_F(BoardViewsTest, AWinningOrLosingLineRaisesNoLine) {
  struct Case {
    std::vector<std::int32_t> firstLine;  // played and left to rise
    std::vector<std::int32_t> lastPins;   // the placements that end the board
    GridState state;
  };
  const std::vector<Case> cases{{{}, {1, 2, 3}, GridState::find}, {{3, 2, 1}, {3, 1}, GridState::notFind}};
  for (const Case& c : cases) {
    StartLevel(2, 3, {1, 2, 3}, {1, 2, 3});
    Step();
    for (auto id : c.firstLine) MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(id));
    StepSeconds(3.7);
    ASSERT_FALSE(TouchInput::IsPaused());
    for (auto id : c.lastPins) MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(id));
    Step();
    ASSERT_EQ(Board().state(), c.state);
    const auto pins = PinsInUse().size();
    EXPECT_FALSE(TouchInput::IsPaused());
    StepSeconds(3.0);
    EXPECT_FALSE(TouchInput::IsPaused());
    EXPECT_FLOAT_EQ(Y(1), c.state == GridState::find ? LineRenderer::kHiddenY : 0.0f);
    EXPECT_EQ(PinsInUse().size(), pins) << "no carried pins";
  }
}

TEST_F(BoardViewsTest, ABoardReplacedWhileALineRisesGivesInputBack) {
  StartLevel(3, 4, {1, 2, 3, 4}, {1, 2, 3, 4});
  Step();
  Place({1, 3, 2, 4});
  Step();
  // Past the 1 s timer but before the rise at 1.6 s, so the old board still has its sequence
  // pending and input paused.
  StepSeconds(1.2);
  ASSERT_TRUE(TouchInput::IsPaused());
  StartLevel(3, 4, {1, 2, 3, 4}, {1, 2, 3, 4});  // restart
  Step(2);
  EXPECT_FALSE(TouchInput::IsPaused());
  StepSeconds(3.0);
  EXPECT_FLOAT_EQ(Y(1), LineRenderer::kHiddenY);
}

TEST_F(BoardViewsTest, ALineSizeWithoutAMeshIsAnError) {
  testing_support::LogCapture log;
  auto& object = scene->CreateObject("Line");
  auto& line = object.AddComponent<LineRenderer>();
  // Size 4 is the one entry, so 4 finds its mesh and 5 has to throw.
  line.m_entries.push_back({4, Mesh(6.0f)});
  EXPECT_NO_THROW((void)line.GetMesh(4));
  try {
    (void)line.GetMesh(5);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Size not found");
  }
}

TEST_F(BoardViewsTest, TheTargetCellSkipsCarriedPins) {
  StartLevel(3, 4, {1, 2, 3, 4}, {1, 2, 3, 4});
  Step();
  EXPECT_EQ(pinlock::PinAnimationController::EndPos(), GridSize::GetWorldPos(0, 0, true));
  Place({1, 3, 2, 4});
  Step();
  EXPECT_EQ(pinlock::PinAnimationController::EndPos(), GridSize::GetWorldPos(1, 1, true));
  Place({2});
  Step();
  EXPECT_EQ(pinlock::PinAnimationController::EndPos(), GridSize::GetWorldPos(1, 2, true));
}

}  // namespace
}  // namespace board_test
