/*
 * Checks the statistics panel: its figures, a bar for each number of lines a win took, and the way
 * back to the panel it was opened from. Win plays real boards through the store, so the recorder
 * counts them as it would in a game. The path helpers then read the texts, widths and colours
 * below the card.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/pin_place_reducer.hpp"
#include "core/statistics_recorder.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "interface/interface_style.hpp"
#include "interface_fixture.hpp"

namespace {

using interface_test::InterfaceTest;
using pinlock::InterfaceButtonTargets;
using pinlock::MasterDux;
using pinlock::Panel;
using Pins = pinlock::PinPlaceReducer::ActionCreator;

constexpr const char* kCard = "StatisticsPanel/Content/Card/";

class StatisticsPanelTest : public InterfaceTest {
 protected:
  [[nodiscard]] std::string TextAt(const std::string& path) const {
    return Find(kCard + path).GetComponent<engine::Text>()->text;
  }
  [[nodiscard]] float BarWidth(int lines) const {
    // The brackets build a std::string first; kCard and "Bar" are both plain C strings and could
    // not be added to each other.
    return Find(kCard + ("Bar" + std::to_string(lines))).GetComponent<engine::RectTransform>()->sizeDelta.x;
  }
  [[nodiscard]] engine::Color BarColour(int lines) const {
    return Find(kCard + ("Bar" + std::to_string(lines))).GetComponent<engine::Image>()->color;
  }

  // A board of 3 cells with the code 1 2 3, won on its `lines`-th line (1 to 3).
  void Win(int lines) {
    MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart());
    MasterDux::Dispatch(Pins::SetCode(pinlock::PinList{1, 2, 3}));
    MasterDux::Dispatch(Pins::SetGuess(pinlock::PinList{1, 2, 3}));
    MasterDux::Dispatch(Pins::SetPinGrid(4, 3));
    Step();
    // Plays the lines before the winning one. 3 1 2 has each pin of the code in a wrong cell, so
    // nothing is carried over and each line takes three pins. Win(3) loses two lines this way and
    // wins on the third.
    for (int line = 1; line < lines; ++line) {
      for (const auto id : {3, 1, 2}) MasterDux::Dispatch(Pins::Place(id));
    }
    for (const auto id : {1, 2, 3}) MasterDux::Dispatch(Pins::Place(id));
    Step(2);
  }
};

TEST_F(StatisticsPanelTest, AnEmptyRecordShowsZerosShortPlainBarsAndTheNote) {
  Build();
  ASSERT_TRUE(Press(InterfaceButtonTargets::kStatistics));
  StepSeconds(0.6f);
  EXPECT_EQ(OpenType(), Panel::Type::statistics);
  EXPECT_TRUE(OnScreen(InterfaceButtonTargets::kCloseStatistics));
  EXPECT_EQ(TextAt("Played/Value"), "0");
  EXPECT_EQ(TextAt("WinRate/Value"), "0%");
  EXPECT_EQ(TextAt("BestStreak/Value"), "0");
  for (int lines = 1; lines <= 10; ++lines) {
    // 40 is the shortest width a bar takes, so that a count of zero can still be seen.
    EXPECT_FLOAT_EQ(BarWidth(lines), 40.0f) << lines;
    EXPECT_EQ(BarColour(lines), pinlock::ui_style::palette::kMarkKo) << lines;
    EXPECT_EQ(TextAt("Bar" + std::to_string(lines) + "/Count"), "0");
  }
  // The tenth bar also stands for wins that took more than ten lines.
  EXPECT_EQ(TextAt("Lines10"), "10+");
  EXPECT_TRUE(Find(std::string(kCard) + "EmptyNote").activeSelf());

  ASSERT_TRUE(Press(InterfaceButtonTargets::kCloseStatistics));
  EXPECT_EQ(OpenType(), Panel::Type::hud) << "back where it was opened";
}

TEST_F(StatisticsPanelTest, FromTheSuccessPanelTheWinJustPlayedIsTheHighlightedBar) {
  Build();
  // The win on three lines comes last, so that the latest win and the most frequent one fall on
  // different bars and the colour and length checks cannot be mixed up.
  Win(2);
  Win(2);
  Win(3);
  OpenPanel(Panel::Type::success);
  StepSeconds(0.6f);
  ASSERT_TRUE(Press(InterfaceButtonTargets::kSuccessStatistics));
  StepSeconds(0.6f);
  EXPECT_EQ(TextAt("Played/Value"), "3");
  EXPECT_EQ(TextAt("WinRate/Value"), "100%");
  EXPECT_EQ(TextAt("CurrentStreak/Value"), "3");
  EXPECT_FLOAT_EQ(BarWidth(2), 500.0f) << "the most wins make the longest bar";
  // Two wins on two lines fill the whole 460 above the base of 40, which makes 500. One win on
  // three lines is half of the most, so 40 + 230 = 270.
  EXPECT_FLOAT_EQ(BarWidth(3), 40.0f + 460.0f / 2);
  EXPECT_EQ(BarColour(3), pinlock::ui_style::palette::kGreen);
  EXPECT_EQ(BarColour(2), pinlock::ui_style::palette::kMarkKo);
  EXPECT_FALSE(Find(std::string(kCard) + "EmptyNote").activeSelf());

  ASSERT_TRUE(Press(InterfaceButtonTargets::kCloseStatistics));
  EXPECT_EQ(OpenType(), Panel::Type::success) << "the next-level button is still to be pressed";
}

}  // namespace
