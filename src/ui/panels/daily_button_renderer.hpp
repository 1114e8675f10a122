#pragma once

#include "engine/color.hpp"
#include "engine/component.hpp"

namespace engine {
class Text;
}

namespace pinlock {

// The HUD's daily button says whether today's daily is done: a star while it waits, a tick once
// played. Follows the daily record, and reads the date again at every show.
class DailyButtonRenderer : public engine::Component {
 public:
  static constexpr const char* kWaiting = "★";
  static constexpr const char* kDone = "✓";

  DailyButtonRenderer(engine::Text& glyph, engine::Color waiting, engine::Color done)
      : glyph_(glyph), waiting_(waiting), done_(done) {}

  void Sync();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Text& glyph_;
  engine::Color waiting_;
  engine::Color done_;
};

}  // namespace pinlock
