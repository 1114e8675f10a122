/*
 * Fills the daily panel from the daily record, the puzzle store and today's date, and carries out
 * its buttons. Sync recomputes the whole panel from these, so it can run after any change in any
 * order. Do either dispatches to the puzzle and UI stores or moves daysBack_ and calls Sync
 * itself. The date is read in OnEnable alone, so a midnight that passes while the panel is open
 * counts from the next show.
 */
#include "ui/panels/daily_renderer.hpp"

#include <stdexcept>
#include <string>

#include "core/daily_recorder.hpp"
#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "services/localization.hpp"
#include "services/text_keys.hpp"
#include "services/translation_helper.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {
namespace {

void Show(engine::GameObject* object, bool on) {
  if (object != nullptr && object->activeSelf() != on) object->SetActive(on);
}

// The row's first button stands alone in the middle, or beside the way back.
void Place(engine::GameObject* object, float x) {
  if (object == nullptr) return;
  if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->anchoredPosition.x = x;
}

void Say(engine::Text* text, const std::string& words) {
  if (text != nullptr) text->text = words;
}

// Zero lines stands for a lost daily. Otherwise the count replaces "{used}", whose length is the 6
// below; a translation without that mark is shown as it is.
std::string Result(std::int32_t lines) {
  if (lines == 0) return TranslationHelper::T(text::DAILY_LOST);
  std::string words = TranslationHelper::T(text::DAILY_SOLVED);
  if (const auto at = words.find("{used}"); at != std::string::npos) words.replace(at, 6, std::to_string(lines));
  return words;
}

void ToTheBoard() { UIDux::Dispatch(PanelReducer::ActionCreator::OpenPanel(Panel::Type::hud, false)); }

}  // namespace

void DailyRenderer::Awake() {
  Localization::Shared().LanguageChanged().Subscribe([this](const std::string&) { Sync(); }).AddTo(*this);
  if (DailyRecorder::Instance() != nullptr) {
    DailyRecorder::Stream().Subscribe([this](const DailyRecord&) { Sync(); }).AddTo(*this);
  }
  // Every placement publishes a board; a hidden panel waits for its next show.
  MasterDux::Subject()
      .Subscribe([this](const MasterDux::Published&) {
        if (gameObject().activeInHierarchy()) Sync();
      })
      .AddTo(*this);
}

void DailyRenderer::OnEnable() {
  // Without a date the panel still opens: the record's totals show, the streak reads 0 and the
  // past day's texts and buttons are empty or hidden.
  try {
    today_ = LocalToday();
  } catch (const std::invalid_argument& error) {
    engine::Log::Error(std::string("daily panel: no date today: ") + error.what());
    today_.reset();
  }
  Sync();
}

void DailyRenderer::Sync() {
  const DailyRecord record = DailyRecorder::Current();
  const auto state = MasterDux::State();
  const bool onBoard = state->level && state->level->isDaily();
  // A daily whose grid is absent is not finished, so it counts as playing below.
  const bool finished = onBoard && state->grid && state->grid->state() != GridState::inProgress;
  const bool playing = onBoard && !finished;

  Say(parts_.played, std::to_string(record.played));
  Say(parts_.won, std::to_string(record.won));
  Say(parts_.currentStreak, std::to_string(today_ ? record.CurrentStreak(*today_) : 0));
  Say(parts_.bestStreak, std::to_string(record.bestStreak));
  const bool playedToday = today_ && record.PlayedOn(*today_);
  // Passes 0 as the lines of today's game unless the last daily was played today.
  ShowWinBars(parts_.bars, record.winsByLines, playedToday ? record.lastLines : 0, parts_.look);

  Say(parts_.date, today_ ? FormatDailyDate(*today_) : std::string());
  const std::optional<std::int32_t> result = today_ ? record.ResultOn(*today_) : std::nullopt;
  // A clock set back before the last daily played must not open a day the record would refuse.
  const bool clockBack = today_ && DailyNumber(*today_) < record.lastPlayedDay;
  // Tested first, so a daily in play is named as such even without a date or with the clock set
  // back.
  if (playing) {
    Say(parts_.today, TranslationHelper::T(text::DAILY_ON_BOARD));
  } else if (!today_ || clockBack) {
    Say(parts_.today, TranslationHelper::T(text::DAILY_EARLIER));
  } else if (result) {
    Say(parts_.today, Result(*result) + " · " + TranslationHelper::T(text::DAILY_TOMORROW));
  } else {
    Say(parts_.today, TranslationHelper::T(text::DAILY_WAITING));
  }
  Show(parts_.play, playing || (today_ && !clockBack && !result));
  Say(parts_.playLabel, TranslationHelper::T(playing ? text::DAILY_CONTINUE : text::DAILY_PLAY));
  Show(parts_.back, onBoard);
  Show(parts_.share, finished);
  Place(parts_.play, onBoard ? parts_.besideBackX : 0.0f);
  Place(parts_.share, onBoard ? parts_.besideBackX : 0.0f);

  const bool pastOffered = today_.has_value();
  // Day numbers are consecutive, so with today at 100 and daysBack_ at 3 the day offered is number
  // 97.
  const std::optional<DailyDate> past =
      pastOffered ? std::optional(DailyDateOf(DailyNumber(*today_) - daysBack_)) : std::nullopt;
  const std::optional<std::int32_t> pastResult = past ? record.ResultOn(*past) : std::nullopt;
  Say(parts_.pastDate, past ? FormatDailyDate(*past) : std::string());
  Say(parts_.pastState, pastResult ? Result(*pastResult) : std::string());
  // Hidden while a daily is in play, so that a late one cannot replace it on the board.
  Show(parts_.pastPlay, past && !pastResult && !playing);
  // The two arrows hide at the same limits that Do keeps daysBack_ within.
  Show(parts_.earlier, pastOffered && daysBack_ < DailyRecord::kPastDays);
  Show(parts_.later, pastOffered && daysBack_ > 1);
}

// Acts that change the puzzle dispatch to the puzzle store first and open the board's panel after
// it, so the board already has its new level when it is shown.
void DailyRenderer::Do(Act act) {
  const auto state = MasterDux::State();
  const bool onBoard = state->level && state->level->isDaily();
  switch (act) {
    case Act::playToday:
      // The same button goes on with a daily in play.
      if (onBoard && state->grid && state->grid->state() == GridState::inProgress) {
        ToTheBoard();
        return;
      }
      if (!today_) return;
      MasterDux::Dispatch(LevelReducer::ActionCreator::OpenDaily(DailyNumber(*today_)));
      ToTheBoard();
      return;
    case Act::keepPlaying:
      ToTheBoard();
      return;
    case Act::backToLevels:
      // The stored level, which a daily never moves on: the one the player left for it.
      MasterDux::Dispatch(LevelReducer::ActionCreator::OpenNextLevel());
      ToTheBoard();
      return;
    case Act::close:
      // A finished daily has nothing left to play on the board.
      if (onBoard && state->grid && state->grid->state() != GridState::inProgress) {
        // Closing then also puts the stored level back on the board. This goes one call deep, as
        // backToLevels does not call Do again.
        Do(Act::backToLevels);
      } else {
        UIDux::Dispatch(PanelReducer::ActionCreator::closePanel());
      }
      return;
    case Act::earlier:
      if (daysBack_ < DailyRecord::kPastDays) ++daysBack_;
      // No store publishes a change of daysBack_, so the panel is refreshed by hand.
      Sync();
      return;
    case Act::later:
      if (daysBack_ > 1) --daysBack_;
      Sync();
      return;
    case Act::playPast:
      if (!today_) return;
      MasterDux::Dispatch(LevelReducer::ActionCreator::OpenDaily(DailyNumber(*today_) - daysBack_));
      ToTheBoard();
      return;
  }
}

}  // namespace pinlock
