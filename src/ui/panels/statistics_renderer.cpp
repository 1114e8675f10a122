/*
 * Turns a statistics snapshot into texts, bar widths and colours. Awake subscribes to the
 * recorder's stream and passes each snapshot to Sync, which writes the plain figures, keeps the
 * hard and hint win counts in members and hands the bars to ShowWinBars. The kept counts let a
 * language change re-word those two lines through ShowApartWins without a new snapshot. A widget
 * pointer that is null is skipped.
 */
#include "ui/panels/statistics_renderer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "services/localization.hpp"
#include "services/text_keys.hpp"

namespace pinlock {

void StatisticsRenderer::Awake() {
  // Subscribed before the recorder check, so the two lines follow the language in a scene without
  // a recorder too.
  Localization::Shared().LanguageChanged().Subscribe([this](const std::string&) { ShowApartWins(); }).AddTo(*this);
  // Without a recorder (a scene made for one test) the panel shows an empty record; Instance() warns.
  if (StatisticsRecorder::Instance() == nullptr) {
    Sync({});
    return;
  }
  StatisticsRecorder::Stream()
      .Subscribe([this](const StatisticsRecorder::Snapshot& snapshot) { Sync(snapshot); })
      .AddTo(*this);
}

void StatisticsRenderer::Sync(const StatisticsRecorder::Snapshot& snapshot) {
  const PlayerStatistics& s = snapshot.statistics;
  if (parts_.played != nullptr) parts_.played->text = std::to_string(s.played);
  // Halves round up: a rate of 0.125 gives 12.5 and shows 13%, where the format alone would round
  // the tie to the even 12.
  if (parts_.winRate != nullptr) parts_.winRate->text = fmt::format("{:.0f}%", std::floor(s.WinRate() * 100.0 + 0.5));
  if (parts_.currentStreak != nullptr) parts_.currentStreak->text = std::to_string(s.currentStreak);
  if (parts_.bestStreak != nullptr) parts_.bestStreak->text = std::to_string(s.bestStreak);
  if (parts_.emptyNote != nullptr) parts_.emptyNote->SetActive(s.won == 0);
  // Must be set before ShowApartWins, which reads the counts from these members.
  hardWins_ = s.hardWins;
  hintWins_ = s.hintWins;
  for (engine::Text* line : {parts_.hardWins, parts_.hintWins})
    if (line != nullptr) line->gameObject().SetActive(s.won > 0);
  ShowApartWins();

  ShowWinBars(parts_.bars, s.winsByLines, snapshot.lastWinLines,
              {parts_.fullWidth, parts_.minWidth, parts_.bar, parts_.highlight});
}

void ShowWinBars(std::span<const StatisticsRenderer::Bar> bars, std::span<const std::int32_t> winsByLines,
                 std::int32_t highlighted, const WinBarsLook& look) {
  const auto rows = static_cast<std::int32_t>(bars.size());
  // With no rows, counts.size() - 1 below would wrap and there would be no maximum to read.
  if (rows == 0) return;
  std::vector<std::int32_t> counts(bars.size(), 0);
  // Wins past the last row add up in it: {1, 2, 3, 4} over three rows becomes {1, 2, 7}.
  for (std::size_t i = 0; i < winsByLines.size(); ++i) counts[std::min(i, counts.size() - 1)] += winsByLines[i];
  // At least 1, so a record without wins gives every bar minWidth instead of dividing by zero.
  const std::int32_t most = std::max(1, *std::max_element(counts.begin(), counts.end()));
  // Lit rows count from 1, so 0 matches none; with 8 rows, a win in 10 lines lights row 8.
  const std::int32_t lit = highlighted > 0 ? std::min(highlighted, rows) : 0;
  for (std::int32_t row = 0; row < rows; ++row) {
    const StatisticsRenderer::Bar& bar = bars[static_cast<std::size_t>(row)];
    const std::int32_t count = counts[static_cast<std::size_t>(row)];
    // Linear from minWidth to fullWidth: with 40 and 400, 3 wins where the most is 6 give 40 + 360
    // * 3 / 6 = 220.
    const float width = look.minWidth + (look.fullWidth - look.minWidth) * static_cast<float>(count) / most;
    if (bar.fill != nullptr) bar.fill->sizeDelta.x = width;
    if (bar.image != nullptr) bar.image->color = row + 1 == lit ? look.highlight : look.bar;
    if (bar.count != nullptr) bar.count->text = std::to_string(count);
  }
}

void StatisticsRenderer::ShowApartWins() {
  for (const auto& [line, key, count] : {std::tuple{parts_.hardWins, text::STATS_HARD_WINS, hardWins_},
                                         std::tuple{parts_.hintWins, text::STATS_HINT_WINS, hintWins_}}) {
    if (line == nullptr) continue;
    std::string words = Localization::Shared().Translate(key);
    // A translation without the placeholder is shown as it stands.
    if (const auto at = words.find("{count}"); at != std::string::npos)
      words.replace(at, std::string_view("{count}").size(), std::to_string(count));
    line->text = std::move(words);
  }
}

}  // namespace pinlock
