#pragma once

#include <cstdint>
#include <functional>

#include "core/player_statistics.hpp"
#include "engine/rx/observable.hpp"
#include "engine/rx/subject.hpp"
#include "engine/scene_singleton.hpp"

namespace pinlock {

class IDocumentDA;

// The statistics as the save holds them under "statistics"; the empty record when the key is absent,
// and (logged) when its text is damaged, so a bad value never keeps the game from starting.
[[nodiscard]] PlayerStatistics LoadPlayerStatistics(IDocumentDA& db);
void StorePlayerStatistics(IDocumentDA& db, const PlayerStatistics& statistics);

// Counts every board the player finishes, once, the moment it is won or lost, and writes the record
// to the user store at once, so a win is never counted without being kept. Needs a UserDB and a
// MasterDux in the scene.
class StatisticsRecorder final : public engine::SceneSingleton<StatisticsRecorder> {
 public:
  struct Snapshot {
    PlayerStatistics statistics;
    std::int32_t lastWinLines = 0;  // the lines of the board just won; 0 when the last board was lost
    bool lastBoardHard = false;     // the board just finished (a daily too) was played in hard mode
  };

  // Whether the board being played is in hard mode; the setting lives above this layer.
  std::function<bool()> m_isHardMode;
  // Whether the board being played had a hint.
  std::function<bool()> m_hadHint;

  // The figures now, and every change after (the current value first).
  [[nodiscard]] static engine::Observable<Snapshot> Stream();
  [[nodiscard]] static Snapshot Current();

 protected:
  void SingletonAwake() override;
  void Start() override;

 private:
  void Record(bool won, std::int32_t lines, bool hard, bool hinted);

  engine::BehaviorSubject<Snapshot> snapshot_{Snapshot{}};
  std::int32_t recordedBoardVersion_ = -1;
};

}  // namespace pinlock
