/*
 * Builds a picture of the analysed levels from rectangles and labels on one canvas: win rates
 * above, lines used below, over the same horizontal axis. Levels are spaced evenly by their index
 * in the reports, which should be in level order, as the title takes the first and last for the
 * range and the row marks compare neighbours. Chart turns a value into a height, Axes draws the
 * scale and Series a curve. A curve has a fixed number of columns, so its number of pieces does
 * not grow with the levels.
 */
#include "analysis/difficulty_plot.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "analysis/plot_canvas.hpp"
#include "core/level_generator.hpp"
#include "engine/color.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace pinlock::analysis {
namespace {

using engine::Color;
using plot::kGrid;
using plot::kInk;
using plot::Label;
using plot::Rect;

constexpr float kLeft = 90.0f;
constexpr float kRight = 690.0f;
constexpr float kStroke = 3.0f;
constexpr float kColumn = 2.0f;  // canvas pixels per step of a series

const Color kBoardLines = Color::FromBytes(140, 150, 165);
// Indexed like kPlayerKinds, so it needs a colour for each kind, in the same order.
const std::array kKindColours{Color::FromBytes(90, 170, 255), Color::FromBytes(110, 215, 120),
                              Color::FromBytes(255, 160, 70)};

// Canvas y grows downwards, so bottom is the larger number. maxValue must be above zero because Y
// divides by it.
struct Chart {
  float top;
  float bottom;
  float maxValue;
  [[nodiscard]] float Y(double value) const {
    // Clamped, so a value out of range lies on the chart's edge. With top 230, bottom 600 and a
    // maximum of 1, 0.25 gives 600 - 0.25 * 370 = 507.5.
    return bottom - static_cast<float>(std::clamp(value / maxValue, 0.0, 1.0)) * (bottom - top);
  }
};

// A series as a line: one thin upright bar per canvas column, from the value at the column before to
// the value here, so steep changes stay joined.
void Series(engine::GameObject& canvas, const Chart& chart, std::size_t count,
            const std::function<double(std::size_t)>& value, Color colour) {
  if (count == 0) return;
  const double width = kRight - kLeft;
  // More levels than columns: the mean of a column's levels; fewer: between the two nearest.
  const auto at = [&](float column) {
    const auto first = static_cast<std::size_t>(column / width * static_cast<double>(count));
    const auto last = static_cast<std::size_t>((column + kColumn) / width * static_cast<double>(count));
    // Averages only when the column covers two levels or more. With 1000 levels the first column
    // ends at 2 / 600 * 1000 = 3.3, so it is the mean of levels 0, 1 and 2.
    if (last > first + 1) {
      double sum = 0.0;
      for (std::size_t i = first; i < std::min(last, count); ++i) sum += value(i);
      return chart.Y(sum / static_cast<double>(std::min(last, count) - first));
    }
    // With 4 levels, column 300 of 600 gives position 1.5, halfway between the values at 1 and 2.
    // A single level gives position 0 and a flat line.
    const double position = count == 1 ? 0.0 : column / width * static_cast<double>(count - 1);
    const auto i = static_cast<std::size_t>(position);
    const double t = position - static_cast<double>(i);
    return chart.Y(i + 1 < count ? value(i) * (1.0 - t) + value(i + 1) * t : value(count - 1));
  };
  // Starting from the first value itself keeps the first bar from having a jump.
  float previous = at(0.0f);
  for (float column = 0.0f; column < width; column += kColumn) {
    const float y = at(column);
    const float top = std::min(previous, y) - kStroke / 2;
    // The bar is a pixel wider than its column, so neighbours overlap. Going from y 500 to 480 it
    // starts at 478.5 and is 23 high, which leaves half a stroke beyond both ends.
    Rect(canvas, kLeft + column, top, kColumn + 1.0f, std::abs(previous - y) + kStroke, colour);
    previous = y;
  }
}

void Axes(engine::GameObject& canvas, const Chart& chart, const std::string& title, int ticks,
          const std::function<std::string(double)>& tickText) {
  Label(canvas, title, kLeft, chart.top - 52.0f, kRight - kLeft, 26.0f, engine::Text::Align::Left, kInk, true);
  // ticks counts the steps, not the lines: 4 gives five lines, at 0, 25, 50, 75 and 100 percent of
  // the maximum.
  for (int t = 0; t <= ticks; ++t) {
    const double value = chart.maxValue * t / ticks;
    const float y = chart.Y(value);
    Rect(canvas, kLeft, y - 0.5f, kRight - kLeft, 1.0f, kGrid);
    Label(canvas, tickText(value), 0.0f, y - 11.0f, kLeft - 10.0f, 16.0f, engine::Text::Align::Right);
  }
}

}  // namespace

void BuildDifficultyPlot(engine::Scene& scene, std::span<const LevelReport> reports,
                         std::span<const LevelEntry> table) {
  auto& canvas = scene.CreateObject("Difficulty Plot");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>().Stretch();
  // Returning here matters: front and back need at least one report, and count - 1 would wrap
  // around at zero.
  if (reports.empty()) {
    Label(canvas, "no levels analysed", 0.0f, 600.0f, 720.0f, 30.0f, engine::Text::Align::Center);
    return;
  }
  const std::size_t count = reports.size();
  Label(canvas, fmt::format("Difficulty, levels {} to {}", reports.front().level, reports.back().level), 0.0f, 40.0f,
        720.0f, 34.0f, engine::Text::Align::Center, kInk, true);
  for (std::size_t k = 0; k < kPlayerKinds.size(); ++k) {
    const float x = 110.0f + 190.0f * static_cast<float>(k);
    Rect(canvas, x, 120.0f, 28.0f, 6.0f, kKindColours[k]);
    Label(canvas, std::string(PlayerKindName(kPlayerKinds[k])), x + 36.0f, 108.0f, 150.0f, 20.0f,
          engine::Text::Align::Left);
  }

  const Chart wins{230.0f, 600.0f, 1.0};
  // Starts at 1 so that the chart's maximum cannot be zero.
  std::int32_t mostLines = 1;
  for (const LevelReport& r : reports) mostLines = std::max(mostLines, r.lines);
  const Chart lines{740.0f, 1130.0f, static_cast<float>(mostLines)};
  Axes(canvas, wins, "Win rate", 4, [](double v) { return fmt::format("{:.0f}%", v * 100); });
  Axes(canvas, lines, "Mean lines used (grey: the board's lines)", mostLines > 10 ? 4 : mostLines / 2,
       [](double v) { return fmt::format("{:.0f}", v); });

  // Where a table row begins inside the range, with the cells its boards have.
  float lastLabel = -1000.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const LevelEntry& row = EntryForLevel(table, reports[i].level);
    // Rows are compared by address, so two neighbouring rows with equal contents still get a mark
    // each. The first report is marked even if its row began earlier.
    if (i > 0 && &row == &EntryForLevel(table, reports[i - 1].level)) continue;
    const float x = count == 1 ? kLeft : kLeft + (kRight - kLeft) * static_cast<float>(i) / (count - 1);
    Rect(canvas, x, wins.top, 1.0f, lines.bottom - wins.top, kGrid);
    // Leaves out a label too close to the last one drawn, though the line stays. With rows at x
    // 90, 110 and 130, the second goes without and the third, 40 from the first, gets one.
    if (x - lastLabel < 34.0f) continue;
    const std::string cells =
        row.cell.a == row.cell.b ? std::to_string(row.cell.a) : fmt::format("{}-{}", row.cell.a, row.cell.b);
    Label(canvas, cells, x - 20.0f, wins.top - 24.0f, 40.0f, 15.0f, engine::Text::Align::Center, kBoardLines);
    lastLabel = x;
  }
  Label(canvas, "thin upright lines: a table row begins, its cells per line above", 0.0f, lines.bottom + 84.0f, 720.0f,
        16.0f, engine::Text::Align::Center, kBoardLines);

  Series(
      canvas, lines, count, [&](std::size_t i) { return reports[i].lines; }, kBoardLines);
  for (std::size_t k = 0; k < kPlayerKinds.size(); ++k) {
    const PlayerKind kind = kPlayerKinds[k];
    Series(
        canvas, wins, count, [&](std::size_t i) { return reports[i].Of(kind).winRate; }, kKindColours[k]);
    Series(
        canvas, lines, count, [&](std::size_t i) { return reports[i].Of(kind).meanLines; }, kKindColours[k]);
  }

  for (int t = 0; t <= 4; ++t) {
    // Whole-number steps through the reports: 10 levels give the indices 0, 2, 4, 6 and 9. With
    // fewer than five levels some repeat and the same label lands on the same spot.
    const std::size_t i = (count - 1) * static_cast<std::size_t>(t) / 4;
    // Placed by the rounded index and not by t, so the number stands under its own level.
    const float x = count == 1 ? kLeft : kLeft + (kRight - kLeft) * static_cast<float>(i) / (count - 1);
    Label(canvas, std::to_string(reports[i].level), x - 40.0f, lines.bottom + 14.0f, 80.0f, 16.0f,
          engine::Text::Align::Center);
  }
  Label(canvas, "level", 0.0f, lines.bottom + 50.0f, 720.0f, 18.0f, engine::Text::Align::Center);
}

}  // namespace pinlock::analysis
