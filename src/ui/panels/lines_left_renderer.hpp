#pragma once

#include <cstdint>
#include <string>

#include "core/grid.hpp"
#include "engine/color.hpp"
#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Text;
}

namespace pinlock {

// How many lines the board has and how many are still to play ("6 of 8 lines left"), and "Last
// line!" in its own colour from the moment the last line is the one being filled, so the last try
// never comes as a surprise. Follows the puzzle store and the language.
class LinesLeftRenderer final : public engine::Component {
 public:
  LinesLeftRenderer(engine::Text* text, engine::Color normal, engine::Color last)
      : m_text(text), m_normal(normal), m_last(last) {}

  // Lines not yet scored; the last line counts while it is being filled.
  [[nodiscard]] static std::int32_t LinesLeft(const Grid& grid) noexcept;
  // The words for a board, in the current language.
  [[nodiscard]] static std::string Words(std::int32_t left, std::int32_t total);

  void Sync(const GridPtr& grid);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Show();

  engine::Text* m_text;
  engine::Color m_normal;
  engine::Color m_last;
  Watched<engine::Text> text_;
  std::int32_t left_ = -1;
  std::int32_t total_ = 0;
};

}  // namespace pinlock
