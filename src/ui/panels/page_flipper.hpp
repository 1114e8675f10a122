#pragma once

#include <cstddef>
#include <vector>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace pinlock {

// A book of pages of which one is on show, with a dot per page that lights for the page on show.
// It opens at the first page each time it is enabled. Turning past either end stays at that end.
class PageFlipper : public engine::Component {
 public:
  struct Settings {
    std::vector<engine::GameObject*> pages;
    std::vector<engine::Image*> dots;  // one per page, or none
    engine::Color dotOn{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color dotOff{1.0f, 1.0f, 1.0f, 0.35f};
    engine::GameObject* previous = nullptr;  // hidden on the first page
    engine::GameObject* next = nullptr;      // hidden on the last page
  };

  PageFlipper() = default;
  explicit PageFlipper(Settings settings) : m_settings(std::move(settings)) {}

  Settings m_settings;

  void ShowPage(std::size_t index);
  void Turn(int step);

  [[nodiscard]] std::size_t index() const noexcept { return index_; }
  [[nodiscard]] std::size_t pageCount() const noexcept { return m_settings.pages.size(); }

 protected:
  void OnEnable() override;

 private:
  std::size_t index_ = 0;
};

}  // namespace pinlock
