#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "ui/gift_progress.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace pinlock {

// The gift bar on the success panel: shows the bar's progress (GiftProgress, stored by the win) as a
// fill and a percentage, animating a win's step from the old fill to the new one over a second. A
// full bar shows 100 % until its gift is claimed.
class GiftProgressionController : public engine::Component {
 public:
  using Data = GiftProgressData;

  static constexpr float ANIMATION_DURATION = 1.0f;

  // Scene settings.
  engine::Image* m_frontProgress = nullptr;  // drawn by fill amount
  engine::Text* m_text = nullptr;            // the percentage

  // Switches the bar on and shows `to` (of `max` steps), animated from `from` when asked.
  void Show(const Data& from, const Data& to, std::int32_t max, bool animate);
  void RunProgressAnimation(std::int32_t start, std::int32_t end, std::int32_t max);
  // One step of the animation: the fill, and a haptic tick.
  void Sync(float value);

 protected:
  void Awake() override;

 private:
  void Draw(float value);

  Watched<engine::Image> bar_;
  Watched<engine::Text> text_;
};

}  // namespace pinlock
