// Every text of every screen fits its box in every language: the renderer shrinks a text that is too
// long, and counts one that does not fit even at the smallest size it may take. And the board, the
// guided level's cards, the success, fail, settings, statistics, shop and gift panels, the toast and
// how to play read on a phone: none of their texts is drawn, shrunk or not, below 14 pt on a 360 pt
// wide screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/tuto_controller.hpp"
#include "collection_views/hint_button_renderer.hpp"
#include "core/daily_recorder.hpp"
#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "core/statistics_recorder.hpp"
#include "design/design_data.hpp"
#include "engine/game_object.hpp"
#include "engine/script_targets.hpp"
#include "engine/world.hpp"
#include "game/game_setup.hpp"
#include "interface/interface_targets.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/progress_durability.hpp"
#include "platform/headless/offscreen_target.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "services/hard_mode_text.hpp"
#include "services/localization.hpp"
#include "services/text_keys.hpp"
#include "support/frames.hpp"
#include "support/player_environment.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/panels/copied_toast_renderer.hpp"
#include "ui/panels/hard_mode_lock_renderer.hpp"
#include "ui/panels/hard_mode_notice_renderer.hpp"
#include "ui/panels/page_flipper.hpp"
#include "ui/panels/statistics_renderer.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

namespace {

using pinlock::Panel;
using pinlock::UIDux;

// One world per test is stepped frame by frame and drawn offscreen. A check reads the renderer's
// statistics for the picture just drawn, so a change to the scene has to be followed by Step
// before it is measured.
class TextFit : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can count on a store
  // instance and on a grid that has been published at least once. The 120 frames after that let
  // the opening screen go on before the first measurement.
  void SetUp() override {
    world_ = std::make_unique<engine::World>();
    pinlock::BuildStartScene(*world_);
    // The instance is tested first because the state is read through it; the short circuit keeps
    // the second half from running while there is no store yet.
    ASSERT_TRUE(StepUntil(
        [] { return pinlock::MasterDux::Instance() != nullptr && pinlock::MasterDux::State()->grid->version() >= 1; }));
    Step(120);
  }
  void TearDown() override {
    // The world goes before the language is changed, so no object of this test sees the switch.
    // The language sits in a shared object that outlives the fixture, and without the reset the
    // next test in this process would start in the last language of the loop.
    world_.reset();
    (void)pinlock::Localization::Shared().SetCurrentLanguage("eng");
  }

  void Step(int frames) { testing_support::StepFrames(*world_, frames); }
  // The frame is stepped before the condition is asked, so a condition that already holds still
  // costs one frame. After 900 frames without success it returns false, and the caller turns that
  // into a failure.
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 900; ++i) {
      Step(1);
      if (done()) return true;
    }
    return false;
  }
  void CheckDailyPanel(const std::string& language);
  int Overflowing() { return Drawn().textsOverflowing; }
  // Draws the world as it stands, without advancing it, and returns a copy of the statistics. The
  // copy lets a caller compare several figures of one and the same picture.
  platform::SceneRenderer::Stats Drawn() {
    renderer_.Draw(*world_, target_.renderer(), target_.pixelSize());
    return renderer_.stats();
  }
  // Looks the button up again on each frame until it has a point on the 720 x 1280 canvas, then
  // touches that very point, since the lambda writes into the outer variable. An ASSERT in here
  // leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
  void Press(std::string_view button) {
    engine::ScriptTargets::Resolved at;
    ASSERT_TRUE(StepUntil([&] {
      at = engine::ScriptTargets::Resolve(*world_, "button", std::string(button), {720.0f, 1280.0f});
      return at.point.has_value();
    })) << button;
    world_->input().PushTouchStart({*at.point, 0});
    Step(45);
  }

  // Members are built in this order and destroyed in reverse: the player's environment stands
  // before SDL and the renderer exist, and the world, declared last, never outlives what draws it.
  testing_support::PlayerEnvironment player_{"text-fit"};
  platform::SdlSession sdl_{false};
  platform::OffscreenTarget target_;
  platform::SceneRenderer renderer_{pinlock::AssetsFolder()};
  std::unique_ptr<engine::World> world_;
};

// The daily panel in each of its states: today's waiting, on the board, played (with a past day
// played), and a clock set back before the last daily.
void TextFit::CheckDailyPanel(const std::string& language) {
  // Read once, so that the daily's number, the record for today and the one for the day before are
  // all reckoned from the same date.
  const auto today = pinlock::LocalToday();
  const auto open = [&](const char* state) {
    UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(Panel::Type::daily, false));
    Step(60);
    EXPECT_EQ(Overflowing(), 0) << language << ": the daily panel, " << state;
  };
  // The published record is kept because two made-up ones replace it below; it is published again
  // at the end so that the next language starts from the same state.
  const pinlock::DailyRecord before = pinlock::DailyRecorder::Current();
  open("today's waiting");
  pinlock::MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::OpenDaily(pinlock::DailyNumber(today)));
  Step(30);
  open("on the board");
  // Moves the board off the daily level before the played record is shown, so that the two states
  // are measured apart.
  pinlock::MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::OpenNextLevel());
  Step(30);
  // Built in a local record and handed over only when both entries were accepted. The past day is
  // today's number minus one, turned back into a date: if today were number 200, the entry would
  // be for day 199.
  pinlock::DailyRecord played;
  ASSERT_EQ(played.Record(today, 8), pinlock::DailyEntry::recorded);
  ASSERT_EQ(played.RecordPast(pinlock::DailyDateOf(pinlock::DailyNumber(today) - 1), 0, today),
            pinlock::DailyEntry::recorded);
  pinlock::DailyRecorder::Published(played);
  open("played");
  // With today as number 200, the last played day becomes 203, so the clock seems to stand three
  // days before the last daily.
  pinlock::DailyRecord ahead;
  ahead.lastPlayedDay = pinlock::DailyNumber(today) + 3;
  pinlock::DailyRecorder::Published(ahead);
  open("the clock set back");
  pinlock::DailyRecorder::Published(before);
  UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(Panel::Type::hud, false));
  Step(60);
}

// One world serves all four languages, so each pass has to put back what it alters: the hint's
// price and allowance, the statistics, the daily record, the durability and the open panel.
// Anything left changed would be measured in the next language as well.
TEST_F(TextFit, EveryScreenInEveryLanguage) {
  // Seven digits on the coin pill, the most a long player gathers.
  UIDux::Dispatch(pinlock::WalletReducer::ActionCreator::Add(9876543, &pinlock::WalletReducer::UnpackCoins));
  Step(200);
  for (const std::string language : {"eng", "fra", "deu", "spa"}) {
    // Fatal, because after a failed switch the rest of the pass would measure the wrong language
    // under this one's name.
    ASSERT_TRUE(pinlock::Localization::Shared().SetCurrentLanguage(language));
    Step(2);
    EXPECT_EQ(Overflowing(), 0) << language << ": the board screen, with the guided level's first card";
    auto* tutorial = world_->FindObjectOfType<pinlock::TutoController>();
    ASSERT_NE(tutorial, nullptr);
    // The card is switched on directly, so the level need not be played up to the point where it
    // appears. It is switched off again below so that it is not drawn in the later pictures.
    tutorial->m_message->SetActive(true);
    Step(2);
    EXPECT_EQ(Overflowing(), 0) << language << ": the guided level's card of the marks";
    tutorial->m_message->SetActive(false);
    // The hint button's other faces: too few coins, no hint left.
    auto* hint = world_->FindObjectOfType<pinlock::HintButtonRenderer>();
    ASSERT_NE(hint, nullptr);
    const std::int32_t price = hint->m_price;
    // The first pair sets a price far above the 9876543 coins added at the start, with hints still
    // allowed; the second keeps the usual price and allows none. Each pair thus changes one
    // condition at a time.
    for (const auto& [coins, perBoard] : {std::pair{100000000, 2}, std::pair{price, 0}}) {
      hint->m_price = coins;
      hint->m_perBoard = perBoard;
      hint->Sync();
      Step(2);
      EXPECT_EQ(Overflowing(), 0) << language << ": the hint button, " << static_cast<int>(hint->offer());
    }
    hint->m_price = price;
    hint->m_perBoard = 2;
    hint->Sync();
    for (const Panel::Type panel :
         {Panel::Type::success, Panel::Type::fail, Panel::Type::settings, Panel::Type::statistics, Panel::Type::shop,
          Panel::Type::gift, Panel::Type::daily}) {
      UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(panel, false));
      Step(60);
      EXPECT_EQ(Overflowing(), 0) << language << ": panel " << static_cast<int>(panel);
      if (panel == Panel::Type::statistics) {
        // With wins, large figures and the lines of wins counted apart.
        auto* figures = world_->FindObjectOfType<pinlock::StatisticsRenderer>();
        ASSERT_NE(figures, nullptr);
        pinlock::StatisticsRecorder::Snapshot many;
        // One entry of the inner list is 40000 while the others have a single digit, so wide and
        // narrow figures are drawn side by side. The snapshot is local, and the recorder's own
        // figures are synced back after the check.
        many.statistics = {99999, 88888, 7777, 7777, {1, 2, 3, 40000, 5, 6}, 77777, 66666};
        figures->Sync(many);
        Step(2);
        EXPECT_EQ(Overflowing(), 0) << language << ": statistics with wins";
        figures->Sync(pinlock::StatisticsRecorder::Current());
      }
    }
    ASSERT_NO_FATAL_FAILURE(CheckDailyPanel(language));
    pinlock::CopiedToastRenderer::Show();
    Step(30);
    EXPECT_EQ(Overflowing(), 0) << language << ": the copied toast";
    // Hard mode's longest lines: every reason, pin and cell of the largest board, longest first.
    {
      auto* notice = world_->FindObjectOfType<pinlock::HardModeNoticeRenderer>();
      ASSERT_NE(notice, nullptr);
      std::vector<std::pair<std::size_t, pinlock::HardModeRefusal>> lines;
      // Crosses each pin name with the four reasons and each cell index from 0 to one below the
      // limit. With 8 names and 5 cells, for instance, that makes 8 x 4 x 5 = 160 candidates, too
      // many to draw one by one.
      for (const auto& [id, name] : notice->m_pinNames)
        for (const auto reason :
             {pinlock::HardModeRefusal::Reason::notInCode, pinlock::HardModeRefusal::Reason::cellIs,
              pinlock::HardModeRefusal::Reason::notInCell, pinlock::HardModeRefusal::Reason::notWithLine})
          for (std::int32_t cell = 0; cell < pinlock::DesignLimits::kMaxCellsPerLine.value; ++cell) {
            const pinlock::HardModeRefusal refusal{reason, id, cell};
            lines.emplace_back(pinlock::HardModeReasonText(pinlock::Localization::Shared(), refusal, name).size(),
                               refusal);
          }
      // The projection compares the lengths alone, so a refusal needs no ordering of its own.
      std::ranges::sort(lines, std::greater{}, &std::pair<std::size_t, pinlock::HardModeRefusal>::first);
      // A single pin name gives four candidates per cell, so three entries exist as soon as there
      // is one name and one cell.
      for (std::size_t k = 0; k < 3; ++k) {
        pinlock::HardModeNoticeRenderer::Show(lines[k].second);
        Step(20);
        EXPECT_EQ(Overflowing(), 0) << language << ": hard mode's notice " << notice->line();
      }
    }
    // The settings' line on the progress, in a browser, in both its forms.
    UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(Panel::Type::settings, false));
    Step(60);
    auto* lock = world_->FindObjectOfType<pinlock::HardModeLockRenderer>();
    ASSERT_NE(lock, nullptr);
    // Puts the settings into their locked look by hand, so no level has to be under way.
    lock->Sync(true);
    pinlock::HardModeNoticeRenderer::ShowLine(
        pinlock::Localization::Shared().Translate(pinlock::text::SETTINGS_HARD_MODE_LOCKED));
    Step(20);
    EXPECT_EQ(Overflowing(), 0) << language << ": settings, hard mode locked during a level";
    for (const auto durability : {pinlock::ProgressDurability::kept, pinlock::ProgressDurability::mayBeCleared}) {
      pinlock::SetProgressDurability(durability);
      Step(2);
      EXPECT_EQ(Overflowing(), 0) << language << ": settings, progress line " << static_cast<int>(durability);
    }
    // The durability is not held by the fixture; without this line the loop's last value would
    // stay on for the next language.
    pinlock::SetProgressDurability(pinlock::ProgressDurability::unknown);
    UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(Panel::Type::settings, false));
    Step(60);
    ASSERT_NO_FATAL_FAILURE(Press(pinlock::InterfaceButtonTargets::kHowToPlay));
    std::vector<pinlock::PageFlipper*> books;
    world_->FindObjectsOfType(books);
    // Exactly one book is demanded, so that front() below is surely the one on screen.
    ASSERT_EQ(books.size(), 1u);
    // Pages count from 0 here and from 1 in the message, so a failure at index 0 reads as page 1.
    for (std::size_t page = 0; page < books.front()->pageCount(); ++page) {
      books.front()->ShowPage(page);
      Step(30);
      EXPECT_EQ(Overflowing(), 0) << language << ": how-to-play page " << page + 1;
    }
    ASSERT_NO_FATAL_FAILURE(Press(pinlock::InterfaceButtonTargets::kRulesBack));
    UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(Panel::Type::hud, false));
    Step(60);
  }
}

// Measures size instead of fit: a text shrunk until it fits its box passes the test above and can
// still be too small to read. The hint button's other faces, hard mode's notices and the daily
// panel's further states are not visited here.
TEST_F(TextFit, TheBoardItsPanelsAndHowToPlayReadAtFourteenPointsInEveryLanguage) {
  // The canvas is 720 pixels wide, so 720 / 360 gives 2 pixels to a point, and 14 pt x 2 = 28. A
  // text of exactly 28 passes.
  constexpr float kSmallest = 28.0f;  // canvas pixels, 2 to a point on a 360 pt wide phone
  UIDux::Dispatch(pinlock::WalletReducer::ActionCreator::Add(9876543, &pinlock::WalletReducer::UnpackCoins));
  Step(200);
  // Size and wording come from the same draw, so the text named in a failure is the one that was
  // too small.
  auto expectReadable = [&](const std::string& where) {
    const platform::SceneRenderer::Stats stats = Drawn();
    EXPECT_GE(stats.smallestTextSize, kSmallest) << where << ": \"" << stats.smallestText << "\"";
  };
  for (const std::string language : {"eng", "fra", "deu", "spa"}) {
    ASSERT_TRUE(pinlock::Localization::Shared().SetCurrentLanguage(language));
    Step(2);
    expectReadable(language + ": the board screen, with the guided level's first card");
    auto* tutorial = world_->FindObjectOfType<pinlock::TutoController>();
    ASSERT_NE(tutorial, nullptr);
    tutorial->m_message->SetActive(true);
    Step(2);
    expectReadable(language + ": the guided level's card of the marks");
    tutorial->m_message->SetActive(false);
    for (const Panel::Type panel :
         {Panel::Type::success, Panel::Type::fail, Panel::Type::settings, Panel::Type::statistics, Panel::Type::shop,
          Panel::Type::gift, Panel::Type::daily}) {
      UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(panel, false));
      Step(60);
      expectReadable(language + ": panel " + std::to_string(static_cast<int>(panel)));
    }
    pinlock::CopiedToastRenderer::Show();
    Step(30);
    expectReadable(language + ": the copied toast");
    UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(Panel::Type::settings, false));
    Step(60);
    ASSERT_NO_FATAL_FAILURE(Press(pinlock::InterfaceButtonTargets::kHowToPlay));
    std::vector<pinlock::PageFlipper*> books;
    world_->FindObjectsOfType(books);
    ASSERT_EQ(books.size(), 1u);
    for (std::size_t page = 0; page < books.front()->pageCount(); ++page) {
      books.front()->ShowPage(page);
      Step(30);
      expectReadable(language + ": how-to-play page " + std::to_string(page + 1));
    }
    // Leaves the rules by their own button before the board's panel is opened, so the next
    // language starts from the board screen again.
    ASSERT_NO_FATAL_FAILURE(Press(pinlock::InterfaceButtonTargets::kRulesBack));
    UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(Panel::Type::hud, false));
    Step(60);
  }
}

}  // namespace
