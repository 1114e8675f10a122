#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/daily_puzzle.hpp"
#include "core/daily_record.hpp"
#include "engine/component.hpp"
#include "ui/panels/base_button_dispatcher.hpp"
#include "ui/panels/statistics_renderer.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace pinlock {

// The daily panel: the daily record's figures with the wins per lines as bars, today's daily (to
// play, on the board, or its result), and one of the last days before today to play late. Put on
// the panel's content: today's date is read again at every show, and the record and the puzzle
// store are followed while it shows.
class DailyRenderer : public engine::Component {
 public:
  struct Parts {
    engine::Text* date = nullptr;  // today's, "YYYY-MM-DD"
    engine::Text* played = nullptr;
    engine::Text* won = nullptr;
    engine::Text* currentStreak = nullptr;
    engine::Text* bestStreak = nullptr;
    std::vector<StatisticsRenderer::Bar> bars;
    WinBarsLook look;
    engine::Text* today = nullptr;       // today's state in words
    engine::GameObject* play = nullptr;  // plays today's daily, or goes on with the one on the board
    engine::Text* playLabel = nullptr;
    engine::GameObject* back = nullptr;   // back to the levels, while a daily is on the board
    engine::GameObject* share = nullptr;  // while a finished daily is on the board
    float besideBackX = 0.0f;             // where play and share stand while the way back shows
    engine::Text* pastDate = nullptr;
    engine::Text* pastState = nullptr;
    engine::GameObject* pastPlay = nullptr;
    engine::GameObject* earlier = nullptr;
    engine::GameObject* later = nullptr;
  };

  enum class Act { playToday, keepPlaying, backToLevels, close, earlier, later, playPast };

  explicit DailyRenderer(Parts parts) : parts_(std::move(parts)) {}

  void Do(Act act);
  // The past day offered, in days before today (1 to DailyRecord::kPastDays).
  [[nodiscard]] std::int32_t daysBack() const noexcept { return daysBack_; }
  void Sync();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Parts parts_;
  std::optional<DailyDate> today_;
  std::int32_t daysBack_ = 1;
};

// One button of the daily panel.
class DailyActDispatcher : public BaseButtonDispatcher {
 public:
  DailyActDispatcher(DailyRenderer& panel, DailyRenderer::Act act) : panel_(panel), act_(act) {}

  void OnClick() override { panel_.Do(act_); }

 private:
  DailyRenderer& panel_;
  DailyRenderer::Act act_;
};

}  // namespace pinlock
