/*
 * Checks the text that a finished board shares, the toast that confirms it and the place of the
 * share button. Play puts a small board into the store and fills it by dispatching pins. The tests
 * then open a result panel themselves, press its share button and read the held text.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/pin_place_reducer.hpp"
#include "engine/text_share.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "interface_fixture.hpp"

namespace {

using interface_test::InterfaceTest;
using pinlock::InterfaceButtonTargets;
using pinlock::MasterDux;
using pinlock::Panel;
using Pins = pinlock::PinPlaceReducer::ActionCreator;

class ShareTest : public InterfaceTest {
 protected:
  // A board of 3 cells and 2 lines with the code 1 2 3, played line by line.
  void Play(std::initializer_list<std::initializer_list<std::int32_t>> lines) {
    // The restart comes first, so that the code, the offered pins and the grid set below belong to
    // the fresh level.
    MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart());
    MasterDux::Dispatch(Pins::SetCode(pinlock::PinList{1, 2, 3}));
    MasterDux::Dispatch(Pins::SetGuess(pinlock::PinList{1, 2, 3, 4}));
    MasterDux::Dispatch(Pins::SetPinGrid(2, 3));
    Step();
    for (const auto& line : lines) {
      // No losing line used here has a pin in its right cell, so nothing is carried over and each
      // line needs all its three ids.
      for (const auto id : line) MasterDux::Dispatch(Pins::Place(id));
    }
    Step(2);
  }
  [[nodiscard]] float ToastAlpha() const { return Find("CopiedToast").GetComponent<engine::CanvasGroup>()->alpha; }
  [[nodiscard]] glm::vec4 Rect(const std::string& path) const {
    return Find(path).GetComponent<engine::RectTransform>()->CanvasRect();
  }
};

// Rectangles are x, y, width and height. Edges that only touch do not overlap: for 0 to 10 and 10
// to 20, 10 < 10 is false.
bool Overlap(glm::vec4 a, glm::vec4 b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

TEST_F(ShareTest, AWonBoardIsCopiedAsItsTextAndTheToastSaysSoThenGoes) {
  Build(40);
  Play({{3, 1, 2}, {1, 2, 3}});
  OpenPanel(Panel::Type::success);
  StepSeconds(0.6f);
  EXPECT_EQ(ToastAlpha(), 0.0f);
  ASSERT_TRUE(Press(InterfaceButtonTargets::kShareWin));
  // 3 1 2 has each pin of the code in another cell, hence three half discs; the win on line two of
  // two gives 2/2.
  EXPECT_EQ(engine::TextShare::HeldText(), "pinlock level 40 2/2\n◐◐◐\n●●●");
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(ToastAlpha(), 1.0f);
  EXPECT_EQ(OpenType(), Panel::Type::success) << "sharing leaves the panel where it is";
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(ToastAlpha(), 0.0f);
}

TEST_F(ShareTest, ALostBoardIsSharedFromTheFailPanel) {
  Build(7);
  Play({{4, 4, 4}, {2, 1, 4}});
  OpenPanel(Panel::Type::fail);
  StepSeconds(0.8f);
  ASSERT_TRUE(Press(InterfaceButtonTargets::kShareLoss));
  // A loss puts X for the line count. In 2 1 4 the first two pins are swapped and 4 is not in the
  // code.
  EXPECT_EQ(engine::TextShare::HeldText(), "pinlock level 7 X/2\n○○○\n◐◐○");
}

TEST_F(ShareTest, TheShareButtonKeepsClearOfTheCardsBadgeAndTitle) {
  Build();
  for (const std::string card : {"SuccessPanel/Content/Card/", "FailPanel/Content/Card/"}) {
    const glm::vec4 share = Rect(card + "ShareButton");
    for (const std::string other : {"Badge", "Title"}) {
      EXPECT_FALSE(Overlap(share, Rect(card + other))) << card << other;
    }
  }
}

}  // namespace
