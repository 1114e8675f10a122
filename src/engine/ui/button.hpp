#pragma once

#include "engine/component.hpp"
#include "engine/rx/subject.hpp"

namespace engine {

struct Unit {
  friend bool operator==(Unit, Unit) { return true; }
};

// A touchable UI element; the UI event system clicks it when a touch starts inside its rectangle.
class Button : public Component {
 public:
  bool interactable = true;

  [[nodiscard]] Observable<Unit> OnClick() const { return clicked_.AsObservable(); }
  // Raises the click when interactable, as a touch would.
  void Click();
  // `interactable`, active and enabled, and no canvas group above it (or on it) switches interaction off.
  [[nodiscard]] bool IsInteractable() const;

 private:
  Subject<Unit> clicked_;
};

}  // namespace engine
