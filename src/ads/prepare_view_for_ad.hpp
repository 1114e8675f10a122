#pragma once

#include <vector>

#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class CanvasGroup;
}

namespace pinlock {

// For capturing the game without its interface: two seconds after it starts it takes every canvas
// of the scene and, every second from then on, fades them all out while m_hideUI is set and back
// in when it is cleared. Canvases made after that moment are left alone; one that goes away is
// dropped.
class PrepareViewForAd : public engine::Component {
 public:
  static constexpr double START_DELAY = 2.0;
  static constexpr double REPEAT = 1.0;

  bool m_hideUI = true;

  [[nodiscard]] std::size_t groupCount() const noexcept { return groups_.size(); }

 protected:
  void Start() override;

 private:
  void TakeCanvases();
  void Apply();

  std::vector<Watched<engine::CanvasGroup>> groups_;
};

}  // namespace pinlock
