#pragma once

#include "core/daily_record.hpp"

namespace pinlock {

class IDocumentDA;
class IDocumentDASet;

// The daily record as the save holds it under "daily"; the empty record when the key is absent,
// and (logged) when its text is damaged, so a bad value never keeps the game from starting.
[[nodiscard]] DailyRecord LoadDailyRecord(IDocumentDA& db);
void StoreDailyRecord(IDocumentDA& db, const DailyRecord& record);
// Staged with other writes, so a won daily's record and its coins are kept in one transaction.
void StageDailyRecord(IDocumentDASet& batch, const DailyRecord& record);

}  // namespace pinlock
