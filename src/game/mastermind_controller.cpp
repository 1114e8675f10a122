#include "game/mastermind_controller.hpp"

#include "analytics/analytics_events.hpp"
#include "analytics/nb_analytics.hpp"
#include "board/indicator_renderer.hpp"
#include "board/pin_pool.hpp"
#include "collection_views/level_complete_reward.hpp"
#include "core/config.hpp"
#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "engine/input.hpp"
#include "engine/world.hpp"
#include "game/level_progress_keeper.hpp"
#include "services/game_sounds.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {
namespace {

void Report(ProgressionStatus status, const GridPtr& grid = nullptr) {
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
  UIDux::Dispatch(PanelReducer::ActionCreator::OpenPanel(Panel::Type::success, false));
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
      UIDux::Dispatch(PanelReducer::ActionCreator::OpenPanel(Panel::Type::fail, false));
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
      if (LevelCompleteReward* reward = LevelCompleteReward::InScene()) {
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

}  // namespace pinlock
