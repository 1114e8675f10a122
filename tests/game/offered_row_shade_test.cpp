// While a line rises the offered row is shaded, a touch on it is answered with a darker shade and
// places nothing, and the shade goes the frame the row takes touches again.
#include "board/offered_row_shade.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/touch_input.hpp"
#include "core/master_dux.hpp"
#include "play_fixture.hpp"

namespace {

using pinlock::MasterDux;
using pinlock::OfferedRowShade;
using pinlock::TouchInput;

// Counts the cells that are not empty over all lines; equal counts before and after a touch show
// that it placed nothing.
std::size_t Placed() {
  std::size_t placed = 0;
  for (const auto& line : MasterDux::State()->grid->lines())
    placed += static_cast<std::size_t>(
        std::ranges::count_if(line.cells, [](const pinlock::Cell& c) { return c.state != pinlock::CellState::empty; }));
  return placed;
}

TEST(OfferedRowShadeTest, ShadesTheRowWhileALineRisesTakesTapsInThatTimeAndAnswersARefusedOne) {
  play_test::PlayFixture game{play_test::PlayFixture::WithoutTutorial()};
  ASSERT_TRUE(game.WaitForLevel());
  game.Step(120);
  std::vector<OfferedRowShade*> shades;
  game.world().FindObjectsOfType(shades);
  ASSERT_EQ(shades.size(), 1u);
  const OfferedRowShade& shade = *shades.front();
  EXPECT_EQ(shade.alpha(), 0.0f) << "no shade while the row takes touches";

  const auto code = *MasterDux::State()->code;
  const auto guess = *MasterDux::State()->guessline;
  const int wrong =
      static_cast<int>(std::ranges::find_if(guess, [&](int id) { return id != code.front(); }) - guess.begin());
  for (std::size_t i = 0; i < code.size(); ++i) {
    game.TouchPin(wrong);
    game.Step(18);
  }
  ASSERT_TRUE(game.StepUntil([] { return TouchInput::IsPaused(); }, 120)) << "the next line rises";
  ASSERT_TRUE(game.StepUntil([&] { return shade.alpha() == OfferedRowShade::kShadeAlpha; }, 30));

  // Taps while the line rises wait their turn, up to the new line's free cells; one more is refused.
  const std::size_t placed = Placed();
  std::size_t free = 0;
  for (const auto& line : MasterDux::State()->grid->lines()) {
    if (line.state != pinlock::LineState::active) continue;
    for (const auto& cell : line.cells) free += cell.state == pinlock::CellState::empty ? 1 : 0;
  }
  for (std::size_t i = 0; i < free; ++i) {
    game.TouchPin(wrong);
    game.Step(2);
  }
  EXPECT_EQ(shade.alpha(), OfferedRowShade::kShadeAlpha) << "taken, not refused";
  EXPECT_EQ(Placed(), placed) << "nothing lands while the line rises";
  game.TouchPin(wrong);
  game.Step(3);
  EXPECT_GT(shade.alpha(), OfferedRowShade::kShadeAlpha) << "the tap with no cell left is answered";
  game.Step(static_cast<int>(OfferedRowShade::kRefusedSeconds * 60.0) + 20);
  EXPECT_EQ(shade.alpha(), OfferedRowShade::kShadeAlpha);

  ASSERT_TRUE(game.StepUntil([] { return !TouchInput::IsPaused(); }, 400));
  game.Step();
  EXPECT_EQ(shade.alpha(), 0.0f) << "gone the frame the row takes touches again";
  // One pin of the kind every 0.2 s, so the whole line is in within its free cells' pauses.
  game.Step(static_cast<int>(free) * 12 + 2);
  EXPECT_EQ(Placed(), placed + free) << "every tap made during the rise has landed";
}

}  // namespace
