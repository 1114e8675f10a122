/*
 * Holds the scene's current daily record in a subject. SingletonAwake fills it from the user
 * store, Published pushes later records into it, and Stream and Current read it. Without a
 * recorder Stream throws, while Current and Published carry on.
 */
#include "core/daily_recorder.hpp"

#include <stdexcept>

#include "core/daily_record_store.hpp"
#include "persistence/user_db.hpp"

namespace pinlock {

engine::Observable<DailyRecord> DailyRecorder::Stream() {
  DailyRecorder* recorder = Instance();
  if (recorder == nullptr) throw std::logic_error("the daily record is read without a DailyRecorder in the scene");
  return recorder->record_.AsObservable();
}

DailyRecord DailyRecorder::Current() {
  DailyRecorder* recorder = Instance();
  return recorder != nullptr ? recorder->record_.Value() : DailyRecord{};
}

void DailyRecorder::Published(const DailyRecord& record) {
  if (DailyRecorder* recorder = Instance()) recorder->record_.OnNext(record);
}

// UserDB::Instance has to answer by the time this runs.
void DailyRecorder::SingletonAwake() {
  UserDB* users = UserDB::Instance();
  if (users == nullptr) throw std::logic_error("the daily record is kept without a UserDB in the scene");
  record_.OnNext(LoadDailyRecord(users->db()));
}

}  // namespace pinlock
