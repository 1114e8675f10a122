#pragma once

#include "collection_views/shop_item_data.hpp"
#include "engine/color.hpp"
#include "engine/component.hpp"

namespace engine {
class GameObject;
class Image;
class ModelView;
}  // namespace engine

namespace pinlock {

class ModelFilter;
class TranslatedTextRenderer;

// One shop cell: the item's model on a background that marks it chosen or highlighted; a locked
// item shows its silhouette and a question mark, and ignores touches.
class ShopItem : public engine::Component {
 public:
  // Scene settings.
  engine::Image* m_image = nullptr;  // the cell background
  engine::Color m_unselected;
  engine::Color m_selected;
  engine::Color m_hightlight;
  engine::ModelView* m_content = nullptr;      // the item's picture
  ModelFilter* m_picture = nullptr;            // holds the model under m_content
  engine::GameObject* m_hiddenMark = nullptr;  // shown on a locked item
  TranslatedTextRenderer* m_name = nullptr;    // the name label, hidden on a locked item

  void SetData(ShopItemData data);
  void SetHightlight(bool highlight);
  void OnClick();

  [[nodiscard]] const ShopItemData& data() const noexcept { return m_data; }

 private:
  ShopItemData m_data;
};

}  // namespace pinlock
