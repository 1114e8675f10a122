#pragma once

#include <memory>

#include "engine/timers.hpp"
#include "engine/tween.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class CanvasGroup;
}

namespace pinlock {

// A short message's canvas group: faded in, held, faded out. Flashed again while it shows, it holds
// from then on.
class FlashFade {
 public:
  // Hidden, and never in the way of a touch.
  void Attach(engine::CanvasGroup* group);
  // `owner`: the holder's life token, so a hold outliving it is dropped.
  void Flash(float fadeSeconds, float holdSeconds, std::weak_ptr<const void> owner);

 private:
  void Fade(float to, float seconds);

  Watched<engine::CanvasGroup> group_;
  engine::TimerId hideTimer_ = 0;
  engine::TweenHandle fade_;
};

}  // namespace pinlock
