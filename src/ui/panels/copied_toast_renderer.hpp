#pragma once

#include "engine/scene_singleton.hpp"
#include "ui/widgets/flash_fade.hpp"

namespace pinlock {

// The short "Copied" that tells the player a shared text is on the clipboard: fades its canvas group
// in, holds it for m_showSeconds, fades it out. Shown again while showing, it holds from then on.
class CopiedToastRenderer final : public engine::SceneSingleton<CopiedToastRenderer> {
 public:
  CopiedToastRenderer() = default;
  explicit CopiedToastRenderer(float showSeconds) : m_showSeconds(showSeconds) {}

  float m_showSeconds = 1.6f;
  float m_fadeSeconds = 0.2f;

  // Shows the scene's toast; nothing without one.
  static void Show();

 protected:
  void SingletonAwake() override;

 private:
  FlashFade flash_;
};

}  // namespace pinlock
