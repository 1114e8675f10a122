#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "core/daily_puzzle.hpp"
#include "persistence/document_object.hpp"

namespace pinlock {

// What the record made of one finished daily.
enum class DailyEntry {
  recorded,
  alreadyPlayed,  // that date's daily is already in the record: one daily per day
  dateGoesBack,   // earlier than the last one played: a clock set back must not rebuild a streak
};

// The daily lock's record, kept in the save as one record like the statistics. Days are counted by
// DailyNumber, so the streak follows the calendar: a day without a win breaks it, whatever the
// number of dailies in between.
struct DailyRecord {
  static constexpr std::int32_t kNever = -1;

  std::int32_t played = 0;
  std::int32_t won = 0;
  std::int32_t streak = 0;  // consecutive won days ending on lastWonDay
  std::int32_t bestStreak = 0;
  std::int32_t lastPlayedDay = kNever;
  std::int32_t lastWonDay = kNever;
  std::int32_t lastLines = 0;             // lines of the last daily played; 0 when it was lost
  std::vector<std::int32_t> winsByLines;  // [i]: wins that took i + 1 lines

  static constexpr auto DocumentFields() {
    return std::tuple{DocumentField{"played", &DailyRecord::played},
                      DocumentField{"won", &DailyRecord::won},
                      DocumentField{"streak", &DailyRecord::streak},
                      DocumentField{"bestStreak", &DailyRecord::bestStreak},
                      DocumentField{"lastPlayedDay", &DailyRecord::lastPlayedDay},
                      DocumentField{"lastWonDay", &DailyRecord::lastWonDay},
                      DocumentField{"lastLines", &DailyRecord::lastLines},
                      DocumentField{"winsByLines", &DailyRecord::winsByLines}};
  }

  // `lines` is the lines a win took, 0 for a loss; the record changes only when `recorded` is returned.
  // Throws std::invalid_argument for negative lines.
  DailyEntry Record(DailyDate date, std::int32_t lines);

  [[nodiscard]] bool PlayedOn(DailyDate date) const noexcept;
  // The streak as it stands on `today`: one that a missed day has broken counts 0.
  [[nodiscard]] std::int32_t CurrentStreak(DailyDate today) const noexcept;
  // Figures a damaged or edited save could hold made sound.
  [[nodiscard]] DailyRecord Sanitised() const;

  friend bool operator==(const DailyRecord&, const DailyRecord&) = default;
};

}  // namespace pinlock
