#pragma once

#include "core/daily_record.hpp"
#include "engine/rx/observable.hpp"
#include "engine/rx/subject.hpp"
#include "engine/scene_singleton.hpp"

namespace pinlock {

// The daily record as the scene shows it: read from the user store when the scene starts, and
// published again whenever a finished daily has been written. It writes nothing itself: a win's
// record goes with its coins through the ledger. Needs a UserDB in the scene.
class DailyRecorder final : public engine::SceneSingleton<DailyRecorder> {
 public:
  // The record now, and every change after (the current value first).
  [[nodiscard]] static engine::Observable<DailyRecord> Stream();
  // The empty record without a recorder in the scene.
  [[nodiscard]] static DailyRecord Current();
  // After the save holds `record`.
  static void Published(const DailyRecord& record);

 protected:
  void SingletonAwake() override;

 private:
  engine::BehaviorSubject<DailyRecord> record_{DailyRecord{}};
};

}  // namespace pinlock
