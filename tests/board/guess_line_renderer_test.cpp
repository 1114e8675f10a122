/*
 * Checks how the row of offered pins is laid out and kept up to date. The layout functions are
 * tested alone, without a scene, for 1 to 11 pins; the other tests publish a guess and look at the
 * triggers the row creates, the tray mesh it picks and, with a camera set, where the pins end up
 * on the screen.
 */
#include "board/guess_line_renderer.hpp"

#include <gtest/gtest.h>

#include "board_fixture.hpp"

namespace board_test {
namespace {

using pinlock::GuessLineRenderer;

TEST(GuessLineRendererLayout, SplitsSixToTenPinsIntoTwoRowsAndCentresThem) {
  struct Case {
    std::int32_t n, first, second;
    float a, shift;  // in spaces
  };
  // The half width is half the first row's pin count. A shift of half a space is needed for 7 and
  // 9 alone, whose second row is one pin shorter; 11 is past the split and goes back to one row.
  const std::vector<Case> cases{{1, 1, 0, 0.5f, 0},    {2, 2, 0, 1.0f, 0},  {3, 3, 0, 1.5f, 0},    {4, 4, 0, 2.0f, 0},
                                {5, 5, 0, 2.5f, 0},    {6, 3, 3, 1.5f, 0},  {7, 4, 3, 2.0f, 0.5f}, {8, 4, 4, 2.0f, 0},
                                {9, 5, 4, 2.5f, 0.5f}, {10, 5, 5, 2.5f, 0}, {11, 11, 0, 5.5f, 0}};
  // Neither 1 nor the row distance, so a result that was not scaled by the space would show.
  const float space = 1.3f;
  for (const auto& c : cases) {
    const auto layout = GuessLineRenderer::LayoutFor(c.n, space);
    EXPECT_EQ(layout.firstRow, c.first) << c.n;
    EXPECT_EQ(layout.secondRow, c.second) << c.n;
    EXPECT_FLOAT_EQ(layout.halfWidth, c.a * space) << c.n;
    EXPECT_FLOAT_EQ(layout.shift, c.shift * space) << c.n;

    // With the start half a space right of the centre, each row is centred on x = 0.
    const auto positions = GuessLineRenderer::Positions(c.n, space, 1.5f, {space / 2.0f, 0.0f, -8.0f});
    ASSERT_EQ(positions.size(), static_cast<std::size_t>(c.n));
    // Pins in a row are evenly spaced, so the middle of the first and last is the middle of the
    // row.
    auto centre = [&](std::size_t from, std::size_t count) {
      return (positions[from].x + positions[from + count - 1].x) / 2.0f;
    };
    EXPECT_NEAR(centre(0, static_cast<std::size_t>(c.first)), 0.0f, 1e-5f) << c.n;
    if (c.second > 0) {
      // The second row stands one row distance, here 1.5, further back along z.
      EXPECT_NEAR(positions[static_cast<std::size_t>(c.first)].z, -8.0f - 1.5f, 1e-5f);
      // The shift puts the shorter second row of an odd split under the middle of the first.
      EXPECT_NEAR(centre(static_cast<std::size_t>(c.first), static_cast<std::size_t>(c.second)), 0.0f, 1e-5f) << c.n;
    }
  }
}

using GuessLineRendererTest = BoardTest;

TEST_F(GuessLineRendererTest, SevenPinsStandFourInFrontAndThreeBehindHalfASpaceRight) {
  auto& row = AddOfferedRow();
  StartLevel(4, 4, {7, 1, 5, 3, 2, 6, 4}, {1, 1, 1, 1});
  Step();
  const auto triggers = Triggers();
  ASSERT_EQ(triggers.size(), 7u);
  // Half of the four-pin front row at a space of 1.
  EXPECT_EQ(row.transform().position(), glm::vec3(-2.0f, 0.0f, 0.0f));
  // The front row starts at 0.5 - 2 = -1.5; the second is shifted half a space, so it starts at
  // -1.0 and its three pins sit under the gaps of the four.
  const std::vector<glm::vec3> expected{{-1.5f, 0, -8}, {-0.5f, 0, -8}, {0.5f, 0, -8}, {1.5f, 0, -8},
                                        {-1.0f, 0, -9}, {0.0f, 0, -9},  {1.0f, 0, -9}};
  const std::vector<std::int32_t> ids{7, 1, 5, 3, 2, 6, 4};
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    const glm::vec3 at = triggers[i]->transform().position();
    EXPECT_NEAR(glm::length(at - expected[i]), 0.0f, 1e-5f) << "trigger " << i;
    EXPECT_EQ(triggers[i]->m_id, ids[i]);
    // The order is the place in the offered list and has nothing to do with the pin's id.
    EXPECT_EQ(triggers[i]->m_order, static_cast<std::int32_t>(i));
    EXPECT_EQ(triggers[i]->gameObject().parent(), &row.gameObject());
  }
  EXPECT_EQ(row.m_meshFilter->mesh->size.x, 7.0f) << "the tray for seven pins";
}

TEST_F(GuessLineRendererTest, ANewRowReplacesTheTriggersAndAnEmptyRowKeepsThem) {
  auto& row = AddOfferedRow();
  StartLevel(4, 4, {1, 2, 3}, {1, 1, 1, 1});
  Step();
  ASSERT_EQ(Triggers().size(), 3u);
  pinlock::MasterDux::Dispatch(pinlock::PinPlaceReducer::ActionCreator::SetGuess(pinlock::PinList{}));
  Step();
  EXPECT_EQ(Triggers().size(), 3u);
  StartLevel(4, 4, {4, 5}, {4, 4, 4, 4});
  Step();
  EXPECT_EQ(Triggers().size(), 2u);
  // The old triggers have to leave the hierarchy as well, or the row would have 3 + 2 = 5
  // children.
  EXPECT_EQ(row.transform().childCount(), 2u);
}

TEST_F(GuessLineRendererTest, GivenOnTheScreenTheRowKeepsItsPinSizeAndPlaceWhateverTheFieldOfView) {
  auto& row = AddOfferedRow();
  const glm::vec2 view{720.0f, 1280.0f};
  row.m_camera = camera_;
  // The screen values are fractions of the view: a pin is 90 of 1280 pixels of its height, and the
  // anchor lies at 400 / 720 across and 960 / 1280 = 0.75 down.
  row.m_pinAcross = 90.0f / view.y;
  row.m_pinWidth = 1.0f;
  row.m_anchor = glm::vec2(400.0f, 960.0f) / view;
  row.m_viewAspect = view.x / view.y;
  for (const float fov : {40.0f, 72.0f}) {
    // Set before the level starts, so the row is laid out for this field of view.
    camera_->fieldOfView = fov;
    StartLevel(4, 4, {1, 2, 3, 4, 5}, {1, 1, 1, 1});
    Step();
    const auto triggers = Triggers();
    ASSERT_EQ(triggers.size(), 5u);
    // The middle one of five pins in a single row stands at the centre of the row, which belongs
    // on the anchor.
    const glm::vec3 centre = triggers[2]->transform().position();
    const glm::vec3 at = camera_->WorldToScreenPoint(centre, view);
    EXPECT_NEAR(at.x, 400.0f, 0.5f) << fov;
    EXPECT_NEAR(at.y, 960.0f, 0.5f) << fov;
    // Projects two points one world unit apart, the pin width set above, to measure a pin in
    // pixels.
    const float across = camera_->WorldToScreenPoint(centre + glm::vec3(0.5f, 0.0f, 0.0f), view).x -
                         camera_->WorldToScreenPoint(centre - glm::vec3(0.5f, 0.0f, 0.0f), view).x;
    EXPECT_NEAR(across, 90.0f, 1.0f) << fov;
  }
}

TEST_F(GuessLineRendererTest, ARowLengthWithoutATrayIsAnError) {
  auto& row = AddOfferedRow();
  try {
    (void)row.GetMesh(12);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    // The message names the missing size, and the exact text is part of the check.
    EXPECT_STREQ(e.what(), "mesh not found for size: 12");
  }
}

}  // namespace
}  // namespace board_test
