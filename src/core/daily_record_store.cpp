/*
 * Loads, stores and stages the daily record under a single key. Loading passes the stored value
 * through Sanitised and answers a format or cipher error with a log entry and an empty record;
 * other exceptions reach the caller.
 */
#include "core/daily_record_store.hpp"

#include <string>

#include "log/nbl.hpp"
#include "persistence/da.hpp"
#include "persistence/errors.hpp"

namespace pinlock {
namespace {

constexpr const char* kKey = "daily";
constexpr const char* kTag = "DailyRecord";

}  // namespace

DailyRecord LoadDailyRecord(IDocumentDA& db) {
  // Built outside the try block, so the handlers cover only reading and repairing the value.
  const DAObject<DailyRecord> stored(db, kKey, DailyRecord{});
  try {
    return stored.Value().Sanitised();
  } catch (const FormatError& error) {
    if (const Nbl& l = Nbl::Get(kTag); l.e())
      l._e(std::string("unreadable daily record, starting afresh: ") + error.what());
  } catch (const CipherError& error) {
    if (const Nbl& l = Nbl::Get(kTag); l.e())
      l._e(std::string("daily record does not decrypt, starting afresh: ") + error.what());
  }
  return DailyRecord{};
}

void StoreDailyRecord(IDocumentDA& db, const DailyRecord& record) {
  DAObject<DailyRecord>(db, kKey, DailyRecord{}).Set(record);
}

void StageDailyRecord(IDocumentDASet& batch, const DailyRecord& record) { batch.Set(kKey, record); }

}  // namespace pinlock
