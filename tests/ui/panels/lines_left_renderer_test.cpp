// The lines still to play, in the HUD: counted down as lines are scored, the last one called out.
#include "ui/panels/lines_left_renderer.hpp"

#include <gtest/gtest.h>

#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "engine/ui/text.hpp"
#include "panels_fixture.hpp"
#include "ui/panels/win_lines_renderer.hpp"
#include "ui/settings_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace {

using pinlock::MasterDux;
using pinlock::PinPlaceReducer;

constexpr engine::Color kNormal{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kLast{1.0f, 0.0f, 0.0f, 1.0f};

class LinesLeftTest : public panels_test::PanelsTest {
 protected:
  // Make() hands the object over switched off, so the renderer has its text and colours before it
  // first runs. Switching it on writes the text at once, which is why the tests can read the
  // counter without a step.
  engine::Text& AddCounter() {
    engine::GameObject& object = Make("lines");
    auto& text = object.AddComponent<engine::Text>();
    object.AddComponent<pinlock::LinesLeftRenderer>(&text, kNormal, kLast);
    object.SetActive(true);
    return text;
  }
  // A board of `lines` lines of two cells against the code 1 2.
  static void NewBoard(std::int32_t lines) {
    MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetCode(pinlock::PinList{1, 2}));
    MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetPinGrid(lines, 2));
  }
  // Two pins fill a line of two cells, and 3 is not in the code 1 2, so the line is scored without
  // winning.
  static void PlayAWrongLine() {
    MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(3));
    MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(3));
  }
};

// With three lines the number left goes 3, 2, 1, and at 1 both the words and the colour change, so
// the warning shows while the last line is still bare.
TEST_F(LinesLeftTest, CountsDownAsLinesAreScoredAndCallsOutTheLastLine) {
  NewBoard(3);
  engine::Text& counter = AddCounter();
  EXPECT_EQ(counter.text, "3 of 3 lines left");
  PlayAWrongLine();
  Step();
  EXPECT_EQ(counter.text, "2 of 3 lines left");
  EXPECT_EQ(counter.color, kNormal);
  PlayAWrongLine();
  Step();
  EXPECT_EQ(counter.text, "Last line!") << "before the last line is played";
  EXPECT_EQ(counter.color, kLast);
  PlayAWrongLine();  // lost: the count stays as it was
  Step();
  EXPECT_EQ(counter.text, "Last line!");
  NewBoard(1);
  Step();
  EXPECT_EQ(counter.text, "Last line!") << "a one-line board is its last line from the start";
}

// The first toggle moves from eng to fra, and the text follows within the dispatch, with no step
// between.
TEST_F(LinesLeftTest, FollowsTheLanguage) {
  NewBoard(8);
  engine::Text& counter = AddCounter();
  pinlock::UIDux::Dispatch(pinlock::SettingsReducer::ActionCreator::toggle(pinlock::Settings::Type::lang));
  EXPECT_EQ(counter.text, "Lignes\u00a0: 8 sur 8");
}

// Words() takes the level, the lines used and the lines of the board; the French keeps its plural
// even for 1.
TEST_F(LinesLeftTest, TheSuccessPanelSaysHowTheLevelWasWon) {
  EXPECT_EQ(pinlock::WinLinesRenderer::Words(40, 3, 8), "Level 40 · in 3 of 8 lines");
  pinlock::UIDux::Dispatch(pinlock::SettingsReducer::ActionCreator::toggle(pinlock::Settings::Type::lang));
  EXPECT_EQ(pinlock::WinLinesRenderer::Words(40, 1, 1), "Niveau 40 · en 1 sur 1 lignes");
}

}  // namespace
