#include "ui/widgets/ui_color_tween.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/image.hpp"
#include "ui/widgets/watched.hpp"

namespace pinlock {

void UIColorTween::OnEnable() {
  Watched<engine::Image> image(gameObject().GetComponent<engine::Image>());
  tween_ = engine::ColorTween(m_reverse ? m_end : m_start, m_reverse ? m_start : m_end, m_duration)
               .SetDelay(m_delay)
               .OnStep([image](const engine::Color& color) {
                 if (engine::Image* i = image.get()) i->color = color;
               })
               .OnComplete([this] { gameObject().SetActive(false); })
               .SetOwner(*this)
               .Start();
}

void UIColorTween::OnDisable() {
  // A run cut short must not switch the object off after it has been enabled again.
  tween_.Stop(false);
}

}  // namespace pinlock
