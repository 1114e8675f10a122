/*
 * Turns show and hide requests into switching the content object, at once or through a world
 * timer. SetVisible is the gate: while pending_ is set, an unforced request is only recorded. When
 * the timer fires it clears the flag, applies its change and calls Settle, which sends a recorded
 * request that differs from the content's state back through SetVisible.
 */
#include "ui/widgets/object_visibility.hpp"

#include "engine/fault.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "log/nbl.hpp"

namespace pinlock {

void ObjectVisibility::Awake() {
  m_visible = ContentOn();
  if (Content() == nullptr) {
    const Nbl& l = Nbl::Get("ObjectVisibility");
    if (l.w()) l._w("no content on " + gameObject().name());
  }
  // Content left on in the scene goes off without the hide delay; content already off gets no
  // close callback.
  SetVisible(false, true);
}

engine::GameObject* ObjectVisibility::Content() {
  // A content set or replaced after creation is watched from its first use.
  if (watchedContent_.target() != m_content) watchedContent_ = Watched<engine::GameObject>(m_content);
  return watchedContent_.get();
}

bool ObjectVisibility::ContentOn() {
  engine::GameObject* content = Content();
  return content != nullptr && content->activeSelf();
}

void ObjectVisibility::SetVisible(bool visible, bool force) {
  if (pending_) {
    if (!force) {
      m_visible = visible;
      return;
    }
    pending_ = false;
    // The queued timer is not cancelled; it finds a number other than its own and returns.
    ++changes_;
  }
  if (visible == ContentOn()) return;
  m_visible = visible;
  if (!visible) {
    Hide(force);
  } else if (m_showDelay > 0.0f && gameObject().activeInHierarchy()) {
    ShowDelay(m_showDelay);
  } else {
    Show();
  }
}

void ObjectVisibility::ShowDelay(float delay) {
  pending_ = true;
  const std::uint64_t change = ++changes_;
  engine::World::Current().After(
      delay,
      [this, change] {
        if (change != changes_) return;
        pending_ = false;
        Show();
        Settle();
      },
      LifeToken());
}

void ObjectVisibility::Show() {
  if (m_onOpen) engine::Guarded("visibility open", m_onOpen);
  if (engine::GameObject* content = Content()) content->SetActive(true);
  m_subject.OnNext(true);
}

void ObjectVisibility::Hide(bool force) {
  m_subject.OnNext(false);
  // The delay is kept only while the object is active in the hierarchy.
  if (!force && gameObject().activeInHierarchy()) {
    HideDelayCO();
  } else {
    SwitchOffAndClose();
  }
}

void ObjectVisibility::HideDelayCO() {
  pending_ = true;
  const std::uint64_t change = ++changes_;
  engine::World::Current().After(
      m_hideDelay,
      [this, change] {
        if (change != changes_) return;
        pending_ = false;
        if (Content() != nullptr) SwitchOffAndClose();
        Settle();
      },
      LifeToken());
}

void ObjectVisibility::Settle() {
  // If a show was asked for during a hide, m_visible is true and the content is now off, so the
  // show starts here.
  if (m_visible != ContentOn()) SetVisible(m_visible, false);
}

void ObjectVisibility::SwitchOffAndClose() {
  if (engine::GameObject* content = Content()) content->SetActive(false);
  if (m_onClose) engine::Guarded("visibility close", m_onClose);
}

ObjectVisibility* ObjectVisibility::FindFor(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (auto* found = o->GetComponent<ObjectVisibility>()) return found;
  }
  return nullptr;
}

}  // namespace pinlock
