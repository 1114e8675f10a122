#include "ui/panels/base_button_dispatcher.hpp"

#include "engine/game_object.hpp"
#include "log/nbl.hpp"
#include "services/game_sounds.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {

void BaseButtonDispatcher::Awake() {
  if (m_autoBind) Bind();
}

void BaseButtonDispatcher::Start() {
  if (!m_autoBind || bound_) return;
  Bind();
  if (!bound_) {
    const Nbl& l = Nbl::Get("BaseButtonDispatcher");
    if (l.w()) l._w("no button to bind on " + gameObject().name());
  }
}

void BaseButtonDispatcher::Bind() {
  if (bound_) return;
  // The subscription lives with the button, so a click on a button being destroyed is dropped with it.
  // A dispatcher removed from a button that stays must not be called.
  bound_ = UIUtil::GetClickObserver(gameObject(), [this, life = LifeToken()] {
    if (life.expired()) return;
    PlayGameSound(GameSound::Button);
    OnClick();
  });
}

}  // namespace pinlock
