/*
 * Checks two effects that follow the published board and level: confetti that plays a second after
 * a win, and a palette colour drawn for the water and the vignette when the level number changes.
 * The confetti tests count plays across frames. The water tests run a second generator from the
 * same seed beside the shared one, so that each draw can be predicted.
 */
#include <gtest/gtest.h>

#include "board/water_color_renderer.hpp"
#include "engine/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/post_effect.hpp"
#include "feedback_fixture.hpp"

namespace feedback_test {
namespace {

using engine::Color;

class ConfettiTest : public FeedbackTest {
 protected:
  // The pins match the code, so the first line wins. The delay is counted from the last Step,
  // which publishes the win.
  void Win() {
    StartLevel(3, 3, {1, 2, 3}, {1, 2, 3});
    Step();
    Place({1, 2, 3});
    Step();
  }
  [[nodiscard]] int Plays() const { return feedback_.particles->playCount(); }
};

TEST_F(ConfettiTest, AWinPlaysTheConfettiOnceASecondLater) {
  Win();
  // Brackets the delay: no play two frames before 1 s, one play by a frame after it.
  StepSeconds(1.0 - 2 * kFrame);
  EXPECT_EQ(Plays(), 0);
  StepSeconds(3 * kFrame);
  EXPECT_EQ(Plays(), 1);
  EXPECT_TRUE(feedback_.particles->isPlaying());

  // Another publication of the won board does not replay them.
  pinlock::MasterDux::Dispatch(pinlock::PinPlaceReducer::ActionCreator::SetGuess(pinlock::PinList{1, 2, 3}));
  Step();
  StepSeconds(2.0);
  EXPECT_EQ(Plays(), 1);

  // The next win does.
  Win();
  StepSeconds(1.1);
  EXPECT_EQ(Plays(), 2);
}

TEST_F(ConfettiTest, ALossPlaysNoConfetti) {
  StartLevel(1, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  // The board has one line, so a wrong one loses at once.
  Place({3, 2, 1});
  Step();
  ASSERT_EQ(Board().state(), pinlock::GridState::notFind);
  StepSeconds(3.0);
  EXPECT_EQ(Plays(), 0);
}

class WaterTest : public FeedbackTest {
 protected:
  static inline const std::vector<Color> kPalette{Color::FromBytes(10, 80, 120), Color::FromBytes(20, 100, 110),
                                                  Color::FromBytes(30, 70, 130)};
  [[nodiscard]] pinlock::FeedbackDesign Design() const override {
    pinlock::FeedbackDesign design = FeedbackTest::Design();
    design.water.colors = kPalette;
    return design;
  }
  [[nodiscard]] Color Water() const {
    return scene->Find("Water")->GetComponent<engine::MeshRenderer>()->material->GetColor("_TopColor");
  }
  // The material holds the colour in two places, the _TopColor property and its own colour, and
  // both have to follow a draw.
  [[nodiscard]] Color Drawn() const {
    return scene->Find("Water")->GetComponent<engine::MeshRenderer>()->material->color();
  }
};

TEST_F(WaterTest, EachNewLevelNumberDrawsAColourForTheWaterAndTheVignette) {
  // Both generators start from 41 and must be advanced in step: one Range(0, 3) per new level
  // number, an index into the three palette colours.
  engine::Random expected(41);
  engine::Random::Shared().InitState(41);
  StartLevel(3, 3, {1, 2, 3}, {1, 2, 3});
  Step();
  Color colour = kPalette[static_cast<std::size_t>(expected.Range(0, 3))];
  EXPECT_EQ(Water(), colour) << "with the first publication";
  EXPECT_EQ(Drawn(), colour);
  EXPECT_EQ(feedback_.vignette->vignetteColor, colour.WithAlpha(0.05f));

  // The same level again draws nothing: the generator's state is left alone.
  Restart();
  Step();
  // The expected generator was not advanced for the restart, so a stray draw there would also put
  // the loop below out of step.
  EXPECT_EQ(Water(), colour);
  for (int level = 0; level < 5; ++level) {
    Skip();
    Step();
    colour = kPalette[static_cast<std::size_t>(expected.Range(0, 3))];
    EXPECT_EQ(Water(), colour) << "level " << pinlock::MasterDux::State()->level->number();
    EXPECT_EQ(feedback_.vignette->vignetteColor, colour.WithAlpha(0.05f));
  }
}

TEST_F(WaterTest, TheWaterShowsThePalettesFirstColourBeforeAnyLevel) {
  EXPECT_EQ(Water(), kPalette.front());
  EXPECT_EQ(feedback_.vignette->vignetteColor, kPalette.front().WithAlpha(0.05f));
}

TEST_F(WaterTest, AnEmptyPaletteLeavesTheColoursAlone) {
  // Cleared after the build, when the first colour is already applied; with no colours left, a new
  // level must neither throw nor change it.
  feedback_.water->m_colors.clear();
  StartLevel(3, 3, {1, 2, 3}, {1, 2, 3});
  EXPECT_NO_THROW(Step());
  EXPECT_EQ(Water(), kPalette.front());
}

}  // namespace
}  // namespace feedback_test
