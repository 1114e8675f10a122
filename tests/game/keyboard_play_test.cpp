// The game played from the keyboard alone, on the fixed clock: every key goes through the touch path,
// so what it reaches is what a finger reaches.
#include "game/keyboard_play.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collection/hat_db.hpp"
#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "interface/interface_targets.hpp"
#include "play_fixture.hpp"
#include "ui/panel.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

namespace {

using engine::Key;
using pinlock::InterfaceButtonTargets;
using pinlock::MasterDux;
using pinlock::Panel;
using pinlock::UIDux;

// Holds a running game without the tutorial and the keyboard component found in its world. The
// helpers send keys and step frames; the stores are only read to see what the keys did, apart from
// one wallet top-up.
class KeyboardPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.WaitForLevel());
    game_.Step(90);  // the offered pins pop up and settle
    keyboard_ = game_.world().FindObjectOfType<pinlock::KeyboardPlay>();
    ASSERT_NE(keyboard_, nullptr);
  }

  // The key is only queued on the input, so at least one frame must run before its effect can be
  // checked. Callers pass more frames when a pin has to land.
  void Press(Key key, int frames = 2) {
    game_.world().input().PushKeyDown(key);
    game_.Step(frames);
  }

  // The key that places offered pin k: 1 for the first, 0 for the tenth.
  static Key DigitFor(int k) { return static_cast<Key>(static_cast<int>(Key::Digit0) + (k + 1) % 10); }

  // A place counted from 0, as DigitFor takes it. An id that is not offered gives the row's size.
  static int OfferedPlaceOf(std::int32_t id) {
    const auto& guess = *MasterDux::State()->guessline;
    return static_cast<int>(std::find(guess.begin(), guess.end(), id) - guess.begin());
  }

  [[nodiscard]] engine::Button* Named(std::string_view name) const {
    return InterfaceButtonTargets::Of(game_.world())->Find(name);
  }

  // Tabs until the named button has the focus, waiting first for a touch to be able to reach it; false
  // when a whole round of the reachable buttons never gets there.
  bool TabTo(std::string_view name) {
    // Filled by the wait below and used after it: the last list found also sets how many Tabs are
    // tried.
    std::vector<engine::Button*> reachable;
    if (!game_.StepUntil(
            [&] {
              // Asked again each frame, since a panel sliding in or out changes which buttons can
              // be reached.
              pinlock::KeyboardPlay::ReachableButtons(game_.world(), reachable);
              return std::count(reachable.begin(), reachable.end(), Named(name)) == 1;
            },
            300)) {
      return false;
    }
    // One check more than there are buttons: with 5 reachable, the focus is looked at after 0 to 5
    // Tabs. The spare one covers a first Tab that only brings up the ring.
    for (std::size_t i = 0; i <= reachable.size(); ++i) {
      // The ring must be shown as well, because a focus without a ring is not yet ready to take
      // Enter.
      if (keyboard_->ringShown() && keyboard_->focused() == Named(name)) return true;
      Press(Key::Tab);
    }
    return false;
  }

  bool WaitForPanel(Panel::Type type, int limit = 300) {
    return game_.StepUntil([type] { return UIDux::State()->panel->type() == type; }, limit);
  }

  // Looks up each code pin's place in the offered row and presses its digit, in the code's order.
  // A code with a repeated pin presses the same digit twice. The 18 frames let each pin be placed
  // before the next.
  void WinByDigits() {
    for (const auto id : *MasterDux::State()->code) Press(DigitFor(OfferedPlaceOf(id)), 18);
  }

  play_test::PlayFixture game_{play_test::PlayFixture::WithoutTutorial()};
  pinlock::KeyboardPlay* keyboard_ = nullptr;
};

// One chain from win to shop, each stage starting from the panel the last one left open.
TEST_F(KeyboardPlayTest, KeysAloneWinALevelGoOnAndBuyAHat) {
  WinByDigits();
  ASSERT_EQ(MasterDux::State()->grid->state(), pinlock::GridState::find);
  ASSERT_TRUE(WaitForPanel(Panel::Type::success));

  ASSERT_TRUE(TabTo(InterfaceButtonTargets::kNext));
  Press(Key::Enter);
  ASSERT_TRUE(WaitForPanel(Panel::Type::hud));
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), 2);

  // A few more wins' worth, so that a hat is affordable.
  UIDux::Dispatch(pinlock::WalletReducer::ActionCreator::Add(175, pinlock::WalletReducer::UnpackCoins));
  ASSERT_TRUE(TabTo(InterfaceButtonTargets::kShop));
  Press(Key::Space);
  ASSERT_TRUE(WaitForPanel(Panel::Type::shop));
  // Read after the shop opens, so that only the purchase lies between the two amounts.
  const std::int32_t before = UIDux::State()->coins()->amount();
  ASSERT_TRUE(TabTo(InterfaceButtonTargets::kRandomUnlock));
  Press(Key::Enter);
  EXPECT_LT(UIDux::State()->coins()->amount(), before) << "the hat is paid for";
  // 720 frames, which is 12 seconds at 60 frames a second. The coins are checked before this wait,
  // the hat after it.
  game_.Step(60 * 12);  // the whole unlock sequence
  EXPECT_NE(UIDux::State()->hat, pinlock::Hat::hat9) << "the new hat is worn";
  EXPECT_TRUE(pinlock::HatDB::IsBuy(UIDux::State()->hat));

  Press(Key::Escape);
  EXPECT_TRUE(WaitForPanel(Panel::Type::hud, 60));
}

// Places two pins and takes them back one at a time, the last one first.
TEST_F(KeyboardPlayTest, BackspaceTakesBackTheLastPinPlacedAndNothingOnceTheLineIsEmpty) {
  // Finds the active line afresh at each call and returns it as a Line value, so checks after a
  // key see the board as it is then.
  const auto active = [] {
    for (const auto& line : MasterDux::State()->grid->lines()) {
      if (line.state == pinlock::LineState::active) return line.ToLine();
    }
    return pinlock::Line{};
  };
  Press(DigitFor(0), 18);
  Press(DigitFor(1), 90);  // a pin is taken back once it rests in its cell
  ASSERT_EQ(active().cells[1].state, pinlock::CellState::placed);
  // Kept so that the first Backspace can be shown to leave this very pin in place, not merely some
  // pin.
  const std::int32_t first = active().cells[0].id;

  Press(Key::Backspace, 30);
  EXPECT_EQ(active().cells[0].id, first) << "the first pin stays";
  EXPECT_EQ(active().cells[1].state, pinlock::CellState::empty);
  Press(Key::Backspace, 30);
  EXPECT_EQ(active().cells[0].state, pinlock::CellState::empty);
  // With both cells empty, the cells could not show whether a third Backspace did anything, so the
  // grid's version is compared instead.
  const auto version = MasterDux::State()->grid->version();
  Press(Key::Backspace, 30);
  EXPECT_EQ(MasterDux::State()->grid->version(), version);
}

TEST_F(KeyboardPlayTest, EveryPanelOpensAndClosesWithoutAPointer) {
  struct Step {
    std::string_view button;  // tabbed to and pressed with Enter; empty: Escape
    Panel::Type then;
  };
  // Order matters, as each step starts where the one before ended. The rules pages lie over the
  // settings without changing the panel type, so those steps expect settings again. That the pages
  // opened is shown by the next step, which must reach the rules' own button by Tab.
  const std::vector<Step> steps{
      {InterfaceButtonTargets::kSettings, Panel::Type::settings},
      {InterfaceButtonTargets::kHowToPlay, Panel::Type::settings},
      {InterfaceButtonTargets::kRulesNext, Panel::Type::settings},
      {{}, Panel::Type::settings},  // the pages close first
      {{}, Panel::Type::hud},
      {InterfaceButtonTargets::kStatistics, Panel::Type::statistics},
      {{}, Panel::Type::hud},
      {InterfaceButtonTargets::kShop, Panel::Type::shop},
      {InterfaceButtonTargets::kShopAnimals, Panel::Type::shop},
      {InterfaceButtonTargets::kShopBack, Panel::Type::hud},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.button.empty() ? std::string("escape") : std::string(step.button));
    if (step.button.empty()) {
      // TabTo waits until its button can be reached, but Escape has no such wait, so the frames
      // are given here.
      game_.Step(60);  // the panel's slide in
      Press(Key::Escape);
    } else {
      ASSERT_TRUE(TabTo(step.button));
      Press(Key::Enter);
    }
    ASSERT_TRUE(WaitForPanel(step.then));
    game_.Step(60);
  }
  // The board behind the panels must be untouched after the whole round of keys.
  EXPECT_EQ(MasterDux::State()->grid->lines().front().cells.front().state, pinlock::CellState::empty)
      << "no key on a panel placed a pin";
}

// Follows the ring through its life: hidden at the start, shown by a key, moved to the panel that
// opens, hidden again by a touch.
TEST_F(KeyboardPlayTest, TheRingComesWithTheFirstKeyFollowsTheOpenPanelAndGoesWithAPointer) {
  EXPECT_FALSE(keyboard_->ringShown());
  Press(Key::Enter);
  ASSERT_TRUE(keyboard_->ringShown());
  ASSERT_NE(keyboard_->focused(), nullptr);
  EXPECT_EQ(UIDux::State()->panel->type(), Panel::Type::hud) << "the first key only shows the focus";

  ASSERT_TRUE(TabTo(InterfaceButtonTargets::kSettings));
  Press(Key::Enter);
  ASSERT_TRUE(WaitForPanel(Panel::Type::settings));
  game_.Step(60);
  // The list is taken once the settings have settled. The checks below rely on its order, with the
  // first button as the starting focus and the last as the wrap target.
  std::vector<engine::Button*> reachable;
  pinlock::KeyboardPlay::ReachableButtons(game_.world(), reachable);
  EXPECT_EQ(std::count(reachable.begin(), reachable.end(), Named(InterfaceButtonTargets::kShop)), 0)
      << "the backdrop shields the HUD";
  EXPECT_EQ(keyboard_->focused(), reachable.front()) << "the focus moved onto the panel";
  // Arrows walk the panel and come back.
  engine::Button* start = keyboard_->focused();
  // Only a move away and back is asked for, so the test does not depend on which button lies
  // below.
  Press(Key::Down);
  EXPECT_NE(keyboard_->focused(), start);
  Press(Key::Up);
  EXPECT_EQ(keyboard_->focused(), start);
  // The focus is on the first button again at this point, which is what makes the step backwards
  // wrap.
  Press(Key::BackTab);
  EXPECT_EQ(keyboard_->focused(), reachable.back()) << "Shift-Tab from the first wraps to the last";

  // One frame is enough for the touch to hide the ring.
  game_.world().input().PushTouchStart({{360.0f, 20.0f}, 0});
  game_.Step();
  EXPECT_FALSE(keyboard_->ringShown());
}

}  // namespace
