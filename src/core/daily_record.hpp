#pragma once

#include <cstdint>
#include <optional>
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
  outOfReach,     // a past daily that is not one of the last kPastDays days before today
};

// The daily lock's record, kept in the save as one record like the statistics. Days are counted by
// DailyNumber, so the streak follows the calendar: a day without a win breaks it, whatever the
// number of dailies in between.
struct DailyRecord {
  static constexpr std::int32_t kNever = -1;
  // How far back the dailies missed on their day can still be played.
  static constexpr std::int32_t kPastDays = 30;

  std::int32_t played = 0;
  std::int32_t won = 0;
  std::int32_t streak = 0;  // consecutive won days ending on lastWonDay
  std::int32_t bestStreak = 0;
  std::int32_t lastPlayedDay = kNever;
  std::int32_t lastWonDay = kNever;
  std::int32_t lastLines = 0;             // lines of the last daily played; 0 when it was lost
  std::vector<std::int32_t> winsByLines;  // [i]: wins that took i + 1 lines
  // Dailies played after their day, apart from every figure above: a missed day played late must
  // not mend a streak. pastLines[i] is the lines pastDays[i] took, 0 when it was lost.
  std::vector<std::int32_t> pastDays;
  std::vector<std::int32_t> pastLines;

  static constexpr auto DocumentFields() {
    return std::tuple{DocumentField{"played", &DailyRecord::played},
                      DocumentField{"won", &DailyRecord::won},
                      DocumentField{"streak", &DailyRecord::streak},
                      DocumentField{"bestStreak", &DailyRecord::bestStreak},
                      DocumentField{"lastPlayedDay", &DailyRecord::lastPlayedDay},
                      DocumentField{"lastWonDay", &DailyRecord::lastWonDay},
                      DocumentField{"lastLines", &DailyRecord::lastLines},
                      DocumentField{"winsByLines", &DailyRecord::winsByLines},
                      DocumentField{"pastDays", &DailyRecord::pastDays},
                      DocumentField{"pastLines", &DailyRecord::pastLines}};
  }

  // `lines` is the lines a win took, 0 for a loss; the record changes only when `recorded` is returned.
  // Throws std::invalid_argument for negative lines.
  DailyEntry Record(DailyDate date, std::int32_t lines);

  // A daily of one of the kPastDays days before `today`, played late; days out of reach are forgotten.
  DailyEntry RecordPast(DailyDate date, std::int32_t lines, DailyDate today);

  [[nodiscard]] bool PlayedOn(DailyDate date) const noexcept;
  // The lines the daily of `date` took (0: lost), whether played on its day or late; nothing when unplayed.
  [[nodiscard]] std::optional<std::int32_t> ResultOn(DailyDate date) const noexcept;
  // The streak as it stands on `today`: one that a missed day has broken counts 0.
  [[nodiscard]] std::int32_t CurrentStreak(DailyDate today) const noexcept;
  // Figures a damaged or edited save could hold made sound.
  [[nodiscard]] DailyRecord Sanitised() const;

  friend bool operator==(const DailyRecord&, const DailyRecord&) = default;
};

}  // namespace pinlock
