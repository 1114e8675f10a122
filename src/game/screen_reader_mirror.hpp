#pragma once

#include <cstdint>
#include <optional>

#include "core/grid.hpp"
#include "engine/component.hpp"
#include "engine/screen_reader.hpp"
#include "interface/board_reading.hpp"
#include "ui/panel.hpp"

namespace engine {
class World;
}

namespace pinlock {

// Keeps the installed screen reader (the browser page's mirror) told what the game shows, from the
// game's own state: the open panel and the buttons a touch can press now, the offered pins, the
// board's lines; and announces each scored line, the win, the loss, coins gained, panels opened and
// the pin the guided level waits for.
// With no reader installed it does nothing.
class ScreenReaderMirror final : public engine::Component {
 public:
  explicit ScreenReaderMirror(BoardReading reading) : reading_(std::move(reading)) {}

  // What the world shows now, in words.
  [[nodiscard]] static engine::MirrorView Describe(const engine::World& world, const BoardReading& reading);

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnBoard(const Grid& grid, const std::vector<std::int32_t>& code);
  void Announce(const std::string& text) const;

  BoardReading reading_;
  engine::MirrorView shown_;
  bool anyShown_ = false;
  std::int32_t boardVersion_ = -1;
  std::size_t scoredLines_ = 0;
  bool finished_ = false;
  std::optional<std::int32_t> coins_;
  Panel::Type panel_ = Panel::Type::None;
  std::int32_t guided_ = 0;  // the pin the guided level last waited for
};

}  // namespace pinlock
