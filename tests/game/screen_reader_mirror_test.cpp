// The screen reader's view of a real game, on the fixed clock: what it is shown and told, and that its
// buttons play the game through the touch path.
#include "game/screen_reader_mirror.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "engine/screen_reader.hpp"
#include "play_fixture.hpp"
#include "ui/ui_dux.hpp"

namespace {

using pinlock::MasterDux;

// Keeps the latest view whole and the announcements in order, so that a test can ask what the
// reader shows now and, separately, what it has been told so far.
class RecordingReader final : public engine::ScreenReader {
 public:
  void Show(const engine::MirrorView& view) override {
    this->view = view;
    ++shown;
  }
  void Announce(const std::string& text) override { said.push_back(text); }

  engine::MirrorView view;
  int shown = 0;
  std::vector<std::string> said;
};

class ScreenReaderMirrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT that fails in SetUp makes gtest skip the test body, so the tests can rely on a
    // level being there.
    ASSERT_TRUE(game_.WaitForLevel());
    game_.Step(90);  // the offered pins pop up and settle
    // What was said while the level loaded is dropped, so that Said() can only find words spoken
    // during the test itself.
    reader_->said.clear();
  }

  // The expected name comes from BoardReading over the same design data the game plays with, so a
  // pin is looked up by the words a player hears and not by its id.
  [[nodiscard]] static std::string PinName(std::int32_t id) {
    return pinlock::BoardReading(play_test::PlayFixture::WithoutTutorial().pins).PinName(id);
  }

  // Activates the mirrored button of that name as the page does: a touch at its point.
  bool Activate(const std::vector<engine::MirrorButton> engine::MirrorView::*list, const std::string& name,
                int limit = 300) {
    const engine::MirrorButton* found = nullptr;
    // The lookup runs again on each check, because Show overwrites the view and the button may not
    // be in it yet. `list` is a pointer to member, so one search serves both the pins and the
    // buttons. With two buttons of the same name the first is taken.
    if (!game_.StepUntil(
            [&] {
              const auto& buttons = reader_->view.*list;
              const auto at =
                  std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b.name == name; });
              found = at == buttons.end() ? nullptr : &*at;
              return found != nullptr;
            },
            limit)) {
      return false;
    }
    // `found` points into the reader's current view, which the next Show overwrites, so its point
    // is copied into the touch before the game steps on.
    game_.world().input().PushTouchStart({found->point, 0});
    // These frames let the touch play out before the caller looks up the next name.
    game_.Step(18);
    return true;
  }

  // Fills the active line with `guess` by the pins' names, leaving the right pins carried into it.
  void PlaceLine(const std::vector<std::int32_t>& guess) {
    std::size_t line = 0;
    const auto& lines = MasterDux::State()->grid->lines();
    while (line < lines.size() && lines[line].state != pinlock::LineState::active) ++line;
    // Without an active line nothing could take the pins. ASSERT needs a void function, so a
    // failure ends this helper and not the calling test, which goes on to its own checks.
    ASSERT_LT(line, lines.size());
    for (std::size_t cell = 0; cell < guess.size(); ++cell) {
      // A cell that is already right was carried over from the line before. Pressing its pin again
      // would put that pin into the next free cell and shift the rest of the guess.
      if (MasterDux::State()->grid->lines()[line].cells[cell].state == pinlock::CellState::ok) continue;
      ASSERT_TRUE(Activate(&engine::MirrorView::pins, PinName(guess[cell])));
    }
  }

  // Compares whole announcements, not parts of them, over all that was said since SetUp.
  bool Said(const std::string& words) const {
    return std::find(reader_->said.begin(), reader_->said.end(), words) != reader_->said.end();
  }

  // Declaration order matters from here on: the reader exists before it is installed, and it is
  // installed before the game is built, so the game's first view already reaches it. Destruction
  // runs the other way, so the game goes while the reader is still installed.
  std::shared_ptr<RecordingReader> reader_ = std::make_shared<RecordingReader>();
  engine::ScreenReader::Installation installed_{reader_};
  play_test::PlayFixture game_{play_test::PlayFixture::WithoutTutorial()};
};

TEST_F(ScreenReaderMirrorTest, TheBoardAfterTwoLinesIsReadAndALevelIsWonByNamesAlone) {
  // Both lists are copied, as the state they come from changes while the level is played.
  const std::vector<std::int32_t> code = *MasterDux::State()->code;
  const std::vector<std::int32_t> offered = *MasterDux::State()->guessline;
  ASSERT_GE(offered.size(), code.size());
  EXPECT_EQ(reader_->view.dialog, "");
  EXPECT_EQ(reader_->view.pins.size(), offered.size());
  EXPECT_EQ(reader_->view.pinsName, "Pins to place");
  EXPECT_EQ(reader_->view.status, "Level 1, 8 of 8 lines left, Coins 0");

  // Two lines of the code backwards (a losing guess unless it reads the same), then the code.
  std::vector<std::int32_t> wrong(code.rbegin(), code.rend());
  // A code such as 1 2 1 reads the same backwards. Rotated by one it becomes 2 1 1, which no
  // longer matches.
  if (wrong == code) std::rotate(wrong.begin(), wrong.begin() + 1, wrong.end());
  for (int line = 0; line < 2; ++line) {
    PlaceLine(wrong);
    game_.Step(120);  // scored, and the next line up
  }
  // `lines` refers into this grid and is used again after the code has been placed, so the pointer
  // is kept in a local. The grid's final state is asked from the store afresh.
  const pinlock::GridPtr grid = MasterDux::State()->grid;
  const auto& lines = grid->lines();
  ASSERT_EQ(lines[1].state, pinlock::LineState::completed);
  const pinlock::BoardReading reading(play_test::PlayFixture::WithoutTutorial().pins);
  // Stops here when there are fewer lines, since the loop below indexes the first two without a
  // check of its own.
  ASSERT_GE(reader_->view.lines.size(), 3u) << "two scored lines and the one being filled";
  for (std::size_t l = 0; l < 2; ++l) {
    EXPECT_EQ(reader_->view.lines[l], reading.Line(l, lines[l]));
    EXPECT_TRUE(Said(reader_->view.lines[l])) << "each scored line is announced: " << reader_->view.lines[l];
  }
  EXPECT_TRUE(reader_->view.lines[0].starts_with("line 1: ")) << reader_->view.lines[0];

  PlaceLine(code);
  ASSERT_EQ(MasterDux::State()->grid->state(), pinlock::GridState::find);
  // Two wrong lines and then the code make a win on the third line, so the words are built for 3
  // of the grid's 8.
  EXPECT_TRUE(Said(pinlock::BoardReading::Won(3, static_cast<std::int32_t>(lines.size()))));
  EXPECT_TRUE(Said("25 coins gained"));
  game_.Step(6);
  // Three of the eight lines are used, which leaves 5, and the 25 coins of the win are in the
  // total.
  EXPECT_EQ(reader_->view.status, "Level 1, 5 of 8 lines left, Coins 25") << "a finished board keeps its count";

  ASSERT_TRUE(game_.StepUntil([this] { return reader_->view.dialog == "Lock opened!"; }, 300));
  EXPECT_TRUE(Said("Lock opened!")) << "the panel is announced as it opens";
  EXPECT_TRUE(reader_->view.pins.empty()) << "the board takes no touches under a panel";
  ASSERT_TRUE(Activate(&engine::MirrorView::buttons, "Next level"));
  // Both conditions are needed: the pins stay out of the view under a panel, so the new board is
  // ready only when the dialog is gone and the pins are back.
  EXPECT_TRUE(game_.StepUntil([this] { return reader_->view.dialog.empty() && !reader_->view.pins.empty(); }, 300));
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), 2);
}

TEST_F(ScreenReaderMirrorTest, EveryButtonHasANameAndAPanelIsADialogOfItsOwnButtons) {
  ASSERT_TRUE(game_.StepUntil([this] { return !reader_->view.buttons.empty(); }, 60));
  std::vector<std::string> names;
  for (const auto& b : reader_->view.buttons) names.push_back(b.name);
  // Comparing whole vectors checks the order and the absence of further buttons as well as the
  // names.
  EXPECT_EQ(names, (std::vector<std::string>{"Statistics", "Settings", "Shop"}));

  ASSERT_TRUE(Activate(&engine::MirrorView::buttons, "Settings"));
  // Waits for the buttons as well as the title, so that the loop over names below has something to
  // check.
  ASSERT_TRUE(game_.StepUntil([this] { return reader_->view.dialog == "Settings" && !reader_->view.buttons.empty(); }));
  EXPECT_TRUE(Said("Settings"));
  for (const auto& b : reader_->view.buttons) EXPECT_FALSE(b.name.empty());
  // Returns an empty optional when no Music button is in the view, so that a missing switch cannot
  // pass for one that is off.
  const auto music = [this] {
    const auto& buttons = reader_->view.buttons;
    const auto at = std::find_if(buttons.begin(), buttons.end(), [](const auto& b) { return b.name == "Music"; });
    return at == buttons.end() ? std::optional<bool>() : at->on;
  };
  ASSERT_EQ(music(), std::optional<bool>(true)) << "a switch says its state";
  ASSERT_TRUE(Activate(&engine::MirrorView::buttons, "Music"));
  EXPECT_TRUE(game_.StepUntil([&] { return music() == std::optional<bool>(false); }, 30));
  EXPECT_FALSE(pinlock::UIDux::State()->settings->musicOn);
  ASSERT_TRUE(Activate(&engine::MirrorView::buttons, "How to play"));
  EXPECT_TRUE(game_.StepUntil([this] { return reader_->view.dialog == "How to play"; }));
}

TEST(ScreenReaderMirrorGuided, TheGuidedLevelSaysWhichPinItWaitsForAndPlaysByThoseNames) {
  auto reader = std::make_shared<RecordingReader>();
  // Installed before the game is built, as in the fixture above, so that the first prompt is not
  // missed.
  const engine::ScreenReader::Installation installed(reader);
  play_test::PlayFixture game;
  ASSERT_TRUE(game.WaitForLevel());
  const pinlock::BoardReading reading(game.design().pins);
  for (const auto& attempt : game.design().tutorial.attempts) {
    for (const std::int32_t id : attempt) {
      const std::string said = "Next: " + reading.PinName(id);
      // The prompt has to be the latest thing said, so each touch answers the game's current
      // request.
      ASSERT_TRUE(game.StepUntil([&] { return !reader->said.empty() && reader->said.back() == said; }, 600)) << said;
      const auto& pins = reader->view.pins;
      const auto pin =
          std::find_if(pins.begin(), pins.end(), [&](const auto& p) { return p.name == reading.PinName(id); });
      ASSERT_NE(pin, pins.end());
      // The touch is only queued here; the stepping in the next wait plays it, and after the last
      // pin that is the wait for the solved grid.
      game.world().input().PushTouchStart({pin->point, 0});
    }
  }
  EXPECT_TRUE(game.StepUntil([] { return MasterDux::State()->grid->state() == pinlock::GridState::find; }, 600));
}

}  // namespace
