#pragma once

#include "engine/component.hpp"

namespace pinlock {

// The base of every button that acts: each click of the button on its object calls OnClick(), and
// plays the button sound. With m_autoBind false nothing is bound, and OnClick() runs only when
// something else calls it (a scene event, say).
//
// Add the engine::Button to the object before the dispatcher: the click is bound when the
// dispatcher is created (or, failing that, when it first becomes active).
class BaseButtonDispatcher : public engine::Component {
 public:
  BaseButtonDispatcher() = default;
  explicit BaseButtonDispatcher(bool autoBind) : m_autoBind(autoBind) {}

  bool m_autoBind = true;

  virtual void OnClick() = 0;

  [[nodiscard]] bool isBound() const noexcept { return bound_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Bind();

  bool bound_ = false;
};

}  // namespace pinlock
