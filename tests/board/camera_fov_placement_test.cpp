/*
 * Checks how the camera's field of view follows the board's cell count and the length of the
 * offered row. SetUp fills two small tables and sets a marker angle; the tests start levels, step
 * a frame and read the angle back. Sizes are matched exactly in both tables.
 */
#include "board/camera_fov_placement.hpp"

#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "support/log_capture.hpp"

namespace board_test {
namespace {

using pinlock::CameraFOVPlacement;

class CameraFOVPlacementTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    auto& object = Inactive("Camera placement");
    placement_ = &object.AddComponent<CameraFOVPlacement>();
    placement_->m_camera = camera_;
    placement_->m_defaultFov = 55.0f;
    placement_->m_entries = {{3, 40.0f}, {4, 0.0f}, {6, 62.0f}};
    placement_->m_guess = {{3, 0.0f}, {5, 45.0f}, {8, 70.0f}};
    object.SetActive(true);
    // Set after activation, so a 10 read back later shows that nothing has written the angle
    // since.
    camera_->fieldOfView = 10.0f;
  }
  CameraFOVPlacement* placement_ = nullptr;
};

TEST_F(CameraFOVPlacementTest, TakesTheWiderOfTheCellAndTheOfferedRowEntries) {
  struct Case {
    std::int32_t cells;
    pinlock::PinList guess;
    float fov;
  };
  // A 0 in the cell table gives the 55 default, but a 0 in the row table does not: 3 cells with 3
  // pins stay at 40. With 6 cells, 8 pins give the larger of 62 and 70.
  const std::vector<Case> cases{{3, {1, 2, 3}, 40.0f},
                                {4, {1, 2, 3}, 55.0f},  // 0: the default
                                {3, {1, 2, 3, 4, 5}, 45.0f},
                                {6, {1, 2, 3, 4, 5}, 62.0f},
                                {6, {1, 2, 3, 4, 5, 6, 7, 8}, 70.0f}};
  for (const auto& c : cases) {
    StartLevel(4, c.cells, c.guess, pinlock::PinList(static_cast<std::size_t>(c.cells), 1));
    Step();
    EXPECT_FLOAT_EQ(camera_->fieldOfView, c.fov) << c.cells << " cells, " << c.guess.size() << " pins";
  }
}

TEST_F(CameraFOVPlacementTest, OnlyANewBoardChangesTheFieldOfView) {
  StartLevel(4, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  camera_->fieldOfView = 33.0f;
  pinlock::MasterDux::Dispatch(pinlock::PinPlaceReducer::ActionCreator::Place(1));
  Step();
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 33.0f);
}

TEST_F(CameraFOVPlacementTest, ASizeWithoutAnEntryLeavesTheFieldOfViewAndSaysSo) {
  testing_support::LogCapture log;
  StartLevel(4, 5, {1, 2, 3}, {1, 2, 3, 1, 2});
  Step();
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 10.0f);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "no field of view for size 5"));
  // The row table holds 3, 5 and 8, so 4 has no match; it throws instead of falling to a
  // neighbour.
  EXPECT_THROW((void)CameraFOVPlacement::GetFOV(placement_->m_guess, 4, 0.0f), std::runtime_error);
}

}  // namespace
}  // namespace board_test
