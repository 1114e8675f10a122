/*
 * Turns the stream of published game states into saved statistics. On waking, the recorder loads
 * the stored record; from Start on it watches MasterDux, and a newly finished level board goes to
 * Record, which changes a copy, saves it and then publishes it to the readers of Stream and
 * Current. The version of the last handled board is what keeps one board from being counted twice.
 */
#include "core/statistics_recorder.hpp"

#include <stdexcept>
#include <string>

#include "core/grid.hpp"
#include "core/level.hpp"
#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "log/nbl.hpp"
#include "persistence/da.hpp"
#include "persistence/errors.hpp"
#include "persistence/user_db.hpp"

namespace pinlock {
namespace {

constexpr const char* kKey = "statistics";
constexpr const char* kTag = "StatisticsRecorder";

IDocumentDA& UserStore() {
  UserDB* users = UserDB::Instance();
  if (users == nullptr) throw std::logic_error("the statistics are kept without a UserDB in the scene");
  return users->db();
}

}  // namespace

PlayerStatistics LoadPlayerStatistics(IDocumentDA& db) {
  const DAObject<PlayerStatistics> stored(db, kKey, PlayerStatistics{});
  try {
    // Only format and decryption errors end in an empty record; other exceptions pass to the
    // caller.
    return stored.Value().Sanitised();
  } catch (const FormatError& error) {
    if (const Nbl& l = Nbl::Get(kTag); l.e())
      l._e(std::string("unreadable statistics, starting afresh: ") + error.what());
  } catch (const CipherError& error) {
    if (const Nbl& l = Nbl::Get(kTag); l.e())
      l._e(std::string("statistics do not decrypt, starting afresh: ") + error.what());
  }
  return PlayerStatistics{};
}

void StorePlayerStatistics(IDocumentDA& db, const PlayerStatistics& statistics) {
  DAObject<PlayerStatistics>(db, kKey, PlayerStatistics{}).Set(statistics);
}

engine::Observable<StatisticsRecorder::Snapshot> StatisticsRecorder::Stream() {
  StatisticsRecorder* recorder = Instance();
  if (recorder == nullptr) throw std::logic_error("the statistics are read without a StatisticsRecorder in the scene");
  return recorder->snapshot_.AsObservable();
}

StatisticsRecorder::Snapshot StatisticsRecorder::Current() {
  StatisticsRecorder* recorder = Instance();
  // Without a recorder this gives empty figures, where Stream throws.
  return recorder != nullptr ? recorder->snapshot_.Value() : Snapshot{};
}

void StatisticsRecorder::SingletonAwake() { snapshot_.OnNext(Snapshot{LoadPlayerStatistics(UserStore()), 0}); }

void StatisticsRecorder::Start() {
  MasterDux::Subject()
      .Subscribe([this](const MasterDux::Published& state) {
        if (!state || !state->grid || !state->level) return;
        const GridState result = state->grid->state();
        // One record per board: a board stays won (or lost) for several publications, also the one
        // that already carries the next level.
        if (result == GridState::inProgress || state->grid->version() == recordedBoardVersion_) return;
        // Marked before the daily branch returns, so a daily is handled once too.
        recordedBoardVersion_ = state->grid->version();
        // A callback that was not set counts as no.
        const bool hard = m_isHardMode && m_isHardMode();
        if (state->level->isDaily()) {
          // A daily has its own record; these figures are the levels'. Only the mode it ended in is
          // kept, for its shared text: the setting may change once the board is over.
          Snapshot next = snapshot_.Value();
          // lastWinLines keeps its value from the last level board.
          next.lastBoardHard = hard;
          snapshot_.OnNext(next);
          return;
        }
        // The index counts from 0: a win on index 2 is recorded as 3 lines.
        Record(result == GridState::find, state->grid->LastCompletedLine() + 1, hard, m_hadHint && m_hadHint());
      })
      .AddTo(*this);
}

void StatisticsRecorder::Record(bool won, std::int32_t lines, bool hard, bool hinted) {
  Snapshot next{snapshot_.Value().statistics, won ? lines : 0, hard};
  if (won) {
    next.statistics.RecordWin(lines, hard, hinted);
  } else {
    next.statistics.RecordLoss();
  }
  // Saved before it is published: if the store throws, observers never see a win or loss that was
  // not kept.
  StorePlayerStatistics(UserStore(), next.statistics);
  snapshot_.OnNext(next);
}

}  // namespace pinlock
