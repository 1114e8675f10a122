/*
 * Shows one page of a list and sets the dots and arrows to match. Enabling and Turn both end in
 * ShowPage, which clamps the index.
 */
#include "ui/panels/page_flipper.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/ui/image.hpp"

namespace pinlock {

void PageFlipper::OnEnable() { ShowPage(0); }

void PageFlipper::ShowPage(std::size_t index) {
  const std::size_t count = m_settings.pages.size();
  // Also keeps count - 1 below from wrapping round.
  if (count == 0) return;
  index_ = std::min(index, count - 1);
  for (std::size_t i = 0; i < count; ++i) {
    if (engine::GameObject* page = m_settings.pages[i]) page->SetActive(i == index_);
  }
  for (std::size_t i = 0; i < m_settings.dots.size(); ++i) {
    if (engine::Image* dot = m_settings.dots[i]) dot->color = i == index_ ? m_settings.dotOn : m_settings.dotOff;
  }
  if (m_settings.previous != nullptr) m_settings.previous->SetActive(index_ > 0);
  if (m_settings.next != nullptr) m_settings.next->SetActive(index_ + 1 < count);
}

void PageFlipper::Turn(int step) {
  const auto target = static_cast<std::ptrdiff_t>(index_) + step;
  // Clamped while still signed: from page 0 a step of -1 gives -1, which as a size_t would be huge
  // and land on the last page.
  ShowPage(static_cast<std::size_t>(std::max<std::ptrdiff_t>(target, 0)));
}

}  // namespace pinlock
