/*
 * Button actions for pages inside a panel. Both dispatchers renew their watch when the public
 * pointer has changed, and act only if the watch still gives a target.
 */
#include "ui/panels/page_dispatchers.hpp"

#include "ui/panels/page_flipper.hpp"
#include "ui/widgets/object_visibility.hpp"

namespace pinlock {

void TurnPageDispatcher::OnClick() {
  if (flipper_.target() != m_flipper) flipper_ = Watched<PageFlipper>(m_flipper);
  if (PageFlipper* flipper = flipper_.get()) flipper->Turn(m_step);
}

void ShowPageDispatcher::OnClick() {
  if (page_.target() != m_page) page_ = Watched<ObjectVisibility>(m_page);
  if (ObjectVisibility* page = page_.get()) page->SetVisible(m_visible);
}

}  // namespace pinlock
