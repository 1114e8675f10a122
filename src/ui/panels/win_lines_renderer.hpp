#pragma once

#include <cstdint>
#include <string>

#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Text;
}

namespace pinlock {

// The success panel's line under its title: the level and how it was won, "Level 12 · in 3 of 8
// lines". Read from the won board each time the panel shows, so it keeps its words while the panel
// slides out under the next level; a language change re-words it.
class WinLinesRenderer final : public engine::Component {
 public:
  explicit WinLinesRenderer(engine::Text* text) : m_text(text) {}

  [[nodiscard]] static std::string Words(std::int32_t level, std::int32_t used, std::int32_t total);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Show();

  engine::Text* m_text;
  Watched<engine::Text> text_;
  std::int32_t level_ = 0;
  std::int32_t used_ = 0;
  std::int32_t total_ = 0;
};

}  // namespace pinlock
