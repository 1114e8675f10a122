#pragma once

#include <span>
#include <vector>

#include "core/statistics_recorder.hpp"
#include "engine/color.hpp"
#include "engine/component.hpp"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace pinlock {

// The statistics panel's figures: four numbers, the wins per lines used as bars (the bar of the win
// just played highlighted) and the wins in hard mode and with a hint. Follows the recorder from its creation, also
// while the panel is hidden.
class StatisticsRenderer : public engine::Component {
 public:
  struct Bar {
    engine::RectTransform* fill = nullptr;  // grows to the right from the row's left end
    engine::Image* image = nullptr;
    engine::Text* count = nullptr;
  };
  struct Parts {
    engine::Text* played = nullptr;
    engine::Text* winRate = nullptr;
    engine::Text* currentStreak = nullptr;
    engine::Text* bestStreak = nullptr;
    std::vector<Bar> bars;                    // bars[i]: wins in i + 1 lines; the last also counts every longer win
    engine::GameObject* emptyNote = nullptr;  // shown while nothing has been won
    engine::Text* hardWins = nullptr;         // in its place once something has,
    engine::Text* hintWins = nullptr;         // with the wins that had a hint
    float fullWidth = 400.0f;                 // the longest bar
    float minWidth = 40.0f;                   // a bar of no wins, so the row still reads as a bar
    engine::Color bar;
    engine::Color highlight;
  };

  explicit StatisticsRenderer(Parts parts) : parts_(std::move(parts)) {}

  void Sync(const StatisticsRecorder::Snapshot& snapshot);

 protected:
  void Awake() override;

 private:
  void ShowApartWins();

  Parts parts_;
  std::int32_t hardWins_ = 0;
  std::int32_t hintWins_ = 0;
};

struct WinBarsLook {
  float fullWidth = 400.0f;
  float minWidth = 40.0f;
  engine::Color bar;
  engine::Color highlight;
};

// Wins per lines used as bars, scaled to the longest: bars[i] counts wins in i + 1 lines, the last
// also every longer win; the row of `highlighted` lines (0: none) in the highlight colour.
void ShowWinBars(std::span<const StatisticsRenderer::Bar> bars, std::span<const std::int32_t> winsByLines,
                 std::int32_t highlighted, const WinBarsLook& look);

}  // namespace pinlock
