#include "game/mastermind_controller.hpp"

#include "analytics/analytics_events.hpp"
#include "analytics/nb_analytics.hpp"
#include "board/indicator_renderer.hpp"
#include "board/pin_pool.hpp"
#include "collection_views/level_complete_reward.hpp"
#include "core/config.hpp"
#include "core/daily_record_store.hpp"
#include "core/daily_recorder.hpp"
#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "engine/input.hpp"
#include "engine/world.hpp"
#include "game/level_progress_keeper.hpp"
#include "log/nbl.hpp"
#include "persistence/user_db.hpp"
#include "services/game_sounds.hpp"
#include "ui/ledger_reducer.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {
namespace {

bool PlayingDaily() { return MasterDux::State()->level->isDaily(); }

// The level funnel counts levels only: a daily is played over a level and would count as it.
void Report(ProgressionStatus status, const GridPtr& grid = nullptr) {
  if (PlayingDaily()) return;
  Progression progression(status, MasterDux::State()->level->number());
  if (grid) progression.linesUsed = grid->LastCompletedLine() + 1;
  NbAnalytics::Progress(progression);
}

}  // namespace

void MastermindController::Start() {
  MasterDux::Subject()
      .Subscribe([this](const MasterDux::StoreType::Published& state) {
        if (state->grid != m_last) Sync(state->grid);
      })
      .AddTo(*this);
  // A tap during the win's celebration goes straight to the success panel.
  engine::World::Current()
      .input()
      .TouchStarted()
      .Subscribe([this](const engine::TouchStart&) {
        if (m_successTimer == 0) return;
        engine::World::Current().CancelTimer(std::exchange(m_successTimer, 0));
        OpenSuccess();
      })
      .AddTo(*this);
}

void MastermindController::OpenSuccess() {
  Report(ProgressionStatus::Complete, m_last);  // the won board
  UIDux::Dispatch(
      PanelReducer::ActionCreator::OpenPanel(PlayingDaily() ? Panel::Type::daily : Panel::Type::success, false));
  PlayGameSound(GameSound::Win);
}

void MastermindController::Create(std::int32_t cellCount, std::int32_t lineCount, PinList guess, PinList code) {
  // A level started before the success delay ran out (skip, restart) must not get the old win's panel.
  if (m_successTimer != 0) engine::World::Current().CancelTimer(std::exchange(m_successTimer, 0));
  if (m_loseSoundTimer != 0) engine::World::Current().CancelTimer(std::exchange(m_loseSoundTimer, 0));
  PinPool::Reset();
  MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetCode(std::move(code)));
  MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetGuess(std::move(guess)));
  MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetPinGrid(lineCount, cellCount));
  if (m_progressKeeper != nullptr) m_progressKeeper->Restore();
  Report(ProgressionStatus::Start);
}

void MastermindController::Sync(const GridPtr& grid) {
  m_last = grid;
  if (!grid) return;
  switch (grid->state()) {
    case GridState::notFind:
      Report(ProgressionStatus::Fail, grid);
      if (PlayingDaily()) RecordDaily(*grid, MasterDux::State()->level->dailyDay());
      UIDux::Dispatch(
          PanelReducer::ActionCreator::OpenPanel(PlayingDaily() ? Panel::Type::daily : Panel::Type::fail, false));
      {
        // After the last line's marks have sounded, so the player hears the verdict, then the loss.
        const std::size_t cells = grid->lines().empty() ? 0 : grid->lines().front().cells.size();
        const double marksEnd =
            IndicatorRenderer::kShowDelay + Config::animationSpeed * static_cast<double>(cells) + kLoseSoundGapSeconds;
        m_loseSoundTimer = engine::World::Current().After(
            marksEnd,
            [this] {
              m_loseSoundTimer = 0;
              PlayGameSound(GameSound::Lose);
            },
            LifeToken());
      }
      break;
    case GridState::find:
      // The next level, the coins and the gift step are one write, once per won board.
      if (PlayingDaily()) {
        RecordDaily(*grid, MasterDux::State()->level->dailyDay());
      } else if (LevelCompleteReward* reward = LevelCompleteReward::InScene()) {
        (void)reward->GrantWin(grid->version(), LevelReducer::Next(MasterDux::State()->level->number()));
      } else {
        MasterDux::Dispatch(LevelReducer::ActionCreator::SaveNextLevel());
      }
      m_successTimer = engine::World::Current().After(
          kSuccessDelaySeconds,
          [this] {
            m_successTimer = 0;
            OpenSuccess();
          },
          LifeToken());
      break;
    case GridState::inProgress:
      break;
  }
}

void MastermindController::RecordDaily(const Grid& grid, std::int32_t day) {
  const Nbl& l = Nbl::Get("MastermindController");
  DailyDate today;
  try {
    today = LocalToday();
  } catch (const std::invalid_argument& error) {
    if (l.e()) l._e(std::string("the daily is not recorded: ") + error.what());
    return;
  }
  const DailyDate date = DailyDateOf(day);
  const std::int32_t lines = grid.state() == GridState::find ? grid.LastCompletedLine() + 1 : 0;
  DailyRecord record = DailyRecorder::Current();
  const bool onItsDay = day >= DailyNumber(today);
  const DailyEntry entry = onItsDay ? record.Record(date, lines) : record.RecordPast(date, lines, today);
  if (entry != DailyEntry::recorded) {
    // Only a second finish of a day's daily, or a clock set back, get here: nothing is paid again.
    if (l.w()) l._w("the daily of " + FormatDailyDate(date) + " is not recorded again");
    return;
  }
  if (lines > 0 && onItsDay) {
    UIDux::Dispatch(LedgerReducer::ActionCreator::DailyWin(m_dailyReward, record));
  } else if (UserDB* users = UserDB::Instance()) {
    StoreDailyRecord(users->db(), record);
  }
  DailyRecorder::Published(record);
}

}  // namespace pinlock
