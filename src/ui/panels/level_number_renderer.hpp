#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Text;
}

namespace pinlock {

// The level title, "Level 12" in the current language (the daily lock's title while a daily is played). Shows the level
// being played each time it is enabled and, with m_keepSync, every level the puzzle store publishes while enabled. A
// language change re-translates the number on show.
class LevelNumberRenderer : public engine::Component {
 public:
  LevelNumberRenderer() = default;
  explicit LevelNumberRenderer(engine::Text* title, bool keepSync = true) : m_title(title), m_keepSync(keepSync) {}

  engine::Text* m_title = nullptr;  // the text on its own object when not set
  bool m_keepSync = true;

  void Sync(std::int32_t number, bool daily = false);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Watched<engine::Text> title_;
  std::int32_t shown_ = 0;
  bool shownDaily_ = false;
  bool hasShown_ = false;
};

}  // namespace pinlock
