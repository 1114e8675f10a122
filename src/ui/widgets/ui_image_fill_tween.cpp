#include "ui/widgets/ui_image_fill_tween.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "ui/widgets/watched.hpp"

namespace pinlock {

void UIImageFillTween::OnEnable() {
  Watched<engine::Image> image(gameObject().GetComponent<engine::Image>());
  if (engine::Image* i = image.get()) i->fillAmount = m_start;
  timer_ = engine::World::Current().After(
      m_wait,
      [this, image] {
        tween_ = engine::FloatTween(m_start, m_end, m_duration)
                     .SetEase(engine::Ease::SineOut)
                     .OnStep([image](const float& fill) {
                       if (engine::Image* i = image.get()) i->fillAmount = fill;
                     })
                     .Start();
      },
      LifeToken());
}

void UIImageFillTween::OnDisable() {
  // Enabled again, it starts over; what is left of the previous run must not write over it.
  engine::World::Current().CancelTimer(timer_);
  tween_.Stop(false);
}

}  // namespace pinlock
