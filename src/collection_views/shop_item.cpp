/*
 * Dresses one shop cell from its record and passes a touch to the handler that the record carries.
 */
#include "collection_views/shop_item.hpp"

#include "collection_views/model_filter.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/model_view.hpp"
#include "ui/panels/translated_text_renderer.hpp"

namespace pinlock {

void ShopItem::SetData(ShopItemData data) {
  m_data = std::move(data);
  if (m_image != nullptr) {
    // A locked record gets the plain background even if it is marked selected.
    m_image->color = !m_data.m_isLock && m_data.m_isSelected ? m_selected : m_unselected;
  }
  // The result is dropped on purpose: an unknown model just leaves the picture empty.
  if (m_picture != nullptr) (void)m_picture->SetModel(m_data.m_spirteUnlocked.model, m_data.m_spirteUnlocked.material);
  if (m_content != nullptr) m_content->hidden = m_data.m_isLock;
  if (m_hiddenMark != nullptr) m_hiddenMark->SetActive(m_data.m_isLock);
  if (m_name != nullptr) {
    m_name->m_key = m_data.m_nameKey;
    m_name->Sync();
    m_name->gameObject().SetActive(!m_data.m_isLock);
  }
}

void ShopItem::SetHightlight(bool highlight) {
  if (m_image != nullptr) m_image->color = highlight ? m_hightlight : m_unselected;
}

void ShopItem::OnClick() {
  // Calling an empty handler would throw. The lock is not tested here; the handlers that
  // ShopController sets return early on a locked item.
  if (m_data.m_onClick) m_data.m_onClick(m_data);
}

}  // namespace pinlock
