#pragma once

#include <cstdint>
#include <functional>

#include "engine/component.hpp"
#include "engine/rx/observable.hpp"
#include "engine/rx/subject.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class GameObject;
}

namespace pinlock {

// Switches a content object on and off, optionally after a delay, and announces each change.
// Showing: onOpen, then the content goes on, then true is published, so a listener that subscribes
// when it first becomes active gets true at once. Hiding: false is published first, so listeners
// inside the content can animate during the hide delay before the content goes off.
// A request made while a delayed change is pending is kept and carried out when that change ends,
// so the last request always wins (a show asked for during a hide brings the content back).
class ObjectVisibility : public engine::Component {
 public:
  struct Settings {
    engine::GameObject* content = nullptr;
    float hideDelay = 0.5f;
    float showDelay = 0.0f;
  };

  ObjectVisibility() = default;
  explicit ObjectVisibility(engine::GameObject& content) : m_content(&content) {}
  explicit ObjectVisibility(const Settings& settings)
      : m_hideDelay(settings.hideDelay), m_showDelay(settings.showDelay), m_content(settings.content) {}

  // Scene settings. The content must be set before the object first becomes active.
  float m_hideDelay = 0.5f;
  float m_showDelay = 0.0f;
  engine::GameObject* m_content = nullptr;

  void SetVisible(bool visible) { SetVisible(visible, false); }
  // Nothing to do when the content is already in the requested state. While a delayed change is
  // pending, the request is carried out once it ends; `force` acts at once and drops the pending one.
  void SetVisible(bool visible, bool force);
  void ShowDelay(float delay);
  void Show();
  void Hide(bool force);
  void HideDelayCO();

  void SetOnOpen(std::function<void()> action) { m_onOpen = std::move(action); }
  void SetOnClose(std::function<void()> action) { m_onClose = std::move(action); }

  // The last accepted request; the content's own flag is the actual state.
  [[nodiscard]] bool isVisible() const noexcept { return m_visible; }
  // Replays the latest value to each new subscriber.
  [[nodiscard]] engine::Observable<bool> observer() const { return m_subject.AsObservable(); }

  // The nearest visibility on the object or above it; nullptr when there is none.
  [[nodiscard]] static ObjectVisibility* FindFor(const engine::GameObject& object);

 protected:
  void Awake() override;

 private:
  [[nodiscard]] engine::GameObject* Content();
  [[nodiscard]] bool ContentOn();
  void SwitchOffAndClose();
  // After a delayed change: carries out the request made meanwhile, if any.
  void Settle();

  bool m_visible = false;
  bool pending_ = false;       // a delayed show or hide is on its way
  std::uint64_t changes_ = 0;  // a forced change drops the pending one's timer
  engine::BehaviorSubject<bool> m_subject{false};
  std::function<void()> m_onOpen;
  std::function<void()> m_onClose;
  Watched<engine::GameObject> watchedContent_;
};

}  // namespace pinlock
