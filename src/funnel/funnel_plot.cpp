/*
 * Draws the funnel as UI objects in a scene: the first-try win rate in an upper chart, players
 * reached and churned in a lower one, and a red line through both at each drop. The charts share
 * one horizontal scale, in which every row gets an equal column by its place in `rows`, not by its
 * level number. Heights go through Chart::Y, which turns a share into a position on the page.
 */
#include "funnel/funnel_plot.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "analysis/plot_canvas.hpp"
#include "engine/color.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace pinlock::funnel {
namespace {

using analysis::plot::kGrid;
using analysis::plot::kInk;
using analysis::plot::Label;
using analysis::plot::Rect;
using engine::Color;

// Both charts run between these two; the space to the left of kLeft holds the percent labels.
constexpr float kLeft = 90.0f;
constexpr float kRight = 690.0f;

const Color kBand = Color::FromBytes(60, 100, 150);
const Color kRate = Color::FromBytes(90, 170, 255);
const Color kReached = Color::FromBytes(110, 215, 120);
const Color kChurn = Color::FromBytes(255, 160, 70);
const Color kDrop = Color::FromBytes(255, 80, 90);

// Positions grow downwards, so top is the smaller number.
struct Chart {
  float top;
  float bottom;
  [[nodiscard]] float Y(double share) const {
    // In a chart from 200 to 600 a share of 0.25 lies at 500. The clamp keeps a share outside 0 to
    // 1 on the chart's edge.
    return bottom - static_cast<float>(std::clamp(share, 0.0, 1.0)) * (bottom - top);
  }
};

void Axes(engine::GameObject& canvas, const Chart& chart, const std::string& title) {
  Label(canvas, title, kLeft, chart.top - 52.0f, kRight - kLeft, 24.0f, engine::Text::Align::Left, kInk, true);
  for (int t = 0; t <= 4; ++t) {
    const float y = chart.Y(t / 4.0);
    // Half a unit up, so that the line of height 1 is centred on its value.
    Rect(canvas, kLeft, y - 0.5f, kRight - kLeft, 1.0f, kGrid);
    Label(canvas, fmt::format("{}%", t * 25), 0.0f, y - 11.0f, kLeft - 10.0f, 16.0f, engine::Text::Align::Right);
  }
}

// A value per level as a short bar of its column, joined to the column before.
void Series(engine::GameObject& canvas, const Chart& chart, std::span<const LevelFunnel> rows, float column,
            const std::function<double(const LevelFunnel&)>& value, Color colour) {
  // `rows` must not be empty. Starting from the first row's own value makes the first bar flat.
  float previous = chart.Y(value(rows.front()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const float y = chart.Y(value(rows[i]));
    // The bar covers the step from the previous value, with 1.5 to spare on both sides: from 300
    // to 340 it starts at 298.5 and is 43 high, and an unchanged value still gives 3.
    const float top = std::min(previous, y) - 1.5f;
    // Above 600 rows a column is narrower than 1; the bars then keep that width and overlap.
    Rect(canvas, kLeft + column * static_cast<float>(i), top, std::max(column, 1.0f), std::abs(previous - y) + 3.0f,
         colour);
    previous = y;
  }
}

}  // namespace

void BuildFunnelPlot(engine::Scene& scene, std::span<const LevelFunnel> rows, std::span<const Drop> drops) {
  auto& canvas = scene.CreateObject("Funnel Plot");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>().Stretch();
  // Has to come before front(), back() and the division by the number of rows.
  if (rows.empty()) {
    Label(canvas, "no levels in the events", 0.0f, 600.0f, 720.0f, 30.0f, engine::Text::Align::Center);
    return;
  }
  Label(canvas, fmt::format("Players, levels {} to {}", rows.front().counts.level, rows.back().counts.level), 0.0f,
        40.0f, 720.0f, 34.0f, engine::Text::Align::Center, kInk, true);
  const float column = (kRight - kLeft) / static_cast<float>(rows.size());

  const Chart wins{200.0f, 600.0f};
  Axes(canvas, wins, "First-try win rate (band: 95% interval)");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Share& s = rows[i].firstTryWin;
    // A share of nothing has no interval to show.
    if (s.of == 0) continue;
    // The high end of the interval is the upper edge, so its position is the smaller one. A very
    // narrow interval still gets a height of 1.
    Rect(canvas, kLeft + column * static_cast<float>(i), wins.Y(s.high), std::max(column, 1.0f),
         std::max(wins.Y(s.low) - wins.Y(s.high), 1.0f), kBand);
  }
  Series(
      canvas, wins, rows, column, [](const LevelFunnel& r) { return r.firstTryWin.value; }, kRate);

  const Chart players{740.0f, 1110.0f};
  Axes(canvas, players, "Reached (green) and churned there (orange)");
  // Reached is drawn relative to the first row: 1000 players there and 400 later gives 40%. The
  // max avoids dividing by zero, and a level reached by more players than the first is drawn at
  // 100%.
  const double first = static_cast<double>(std::max<std::int64_t>(rows.front().counts.reached, 1));
  Series(
      canvas, players, rows, column,
      [first](const LevelFunnel& r) { return static_cast<double>(r.counts.reached) / first; }, kReached);
  Series(
      canvas, players, rows, column, [](const LevelFunnel& r) { return r.churn.value; }, kChurn);

  for (const Drop& drop : drops) {
    // Looked up by level number, because a level without events can be missing and a number is
    // then not its index. A drop that is not among the rows is left out.
    const auto it =
        std::find_if(rows.begin(), rows.end(), [&](const LevelFunnel& r) { return r.counts.level == drop.level; });
    if (it == rows.end()) continue;
    // The half moves from the column's left edge to its middle.
    const float x = kLeft + column * (static_cast<float>(it - rows.begin()) + 0.5f);
    Rect(canvas, x - 1.0f, wins.top, 2.0f, players.bottom - wins.top, kDrop);
    Label(canvas, std::to_string(drop.level), x - 40.0f, wins.top - 24.0f, 80.0f, 16.0f, engine::Text::Align::Center,
          kDrop, true);
  }
  for (int t = 0; t <= 4; ++t) {
    // Five labels spread evenly by index, the first and last rows included: 10 rows give the
    // indices 0, 2, 4, 6 and 9. Multiplying before dividing is what makes t = 4 hit the last row
    // exactly.
    const std::size_t i = (rows.size() - 1) * static_cast<std::size_t>(t) / 4;
    const float x = kLeft + column * (static_cast<float>(i) + 0.5f);
    Label(canvas, std::to_string(rows[i].counts.level), x - 40.0f, players.bottom + 14.0f, 80.0f, 16.0f,
          engine::Text::Align::Center);
  }
  Label(canvas, "level", 0.0f, players.bottom + 50.0f, 720.0f, 18.0f, engine::Text::Align::Center);
  Label(canvas, "red: first-try win rate below both neighbours beyond the intervals", 0.0f, players.bottom + 84.0f,
        720.0f, 16.0f, engine::Text::Align::Center, kDrop);
}

}  // namespace pinlock::funnel
