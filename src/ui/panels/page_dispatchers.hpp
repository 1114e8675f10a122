#pragma once

#include "ui/panels/base_button_dispatcher.hpp"
#include "ui/widgets/watched.hpp"

namespace pinlock {

class ObjectVisibility;
class PageFlipper;

// Turns a PageFlipper by m_step pages (-1 back, +1 on).
class TurnPageDispatcher : public BaseButtonDispatcher {
 public:
  TurnPageDispatcher() = default;
  TurnPageDispatcher(PageFlipper* flipper, int step) : m_flipper(flipper), m_step(step) {}

  PageFlipper* m_flipper = nullptr;
  int m_step = 1;

  void OnClick() override;

 private:
  Watched<PageFlipper> flipper_;
};

// Shows or hides a page inside a panel (the how-to-play page of the settings), through its visibility.
class ShowPageDispatcher : public BaseButtonDispatcher {
 public:
  ShowPageDispatcher() = default;
  ShowPageDispatcher(ObjectVisibility* page, bool visible) : m_page(page), m_visible(visible) {}

  ObjectVisibility* m_page = nullptr;
  bool m_visible = true;

  void OnClick() override;

 private:
  Watched<ObjectVisibility> page_;
};

}  // namespace pinlock
