#pragma once

#include <cstdint>
#include <vector>

#include "core/board_hints.hpp"
#include "engine/scene_singleton.hpp"

namespace pinlock {

class Pin;

// The board's hints as ghost pins: each hinted cell of the active line that is still free shows the
// code's pin there, dimmed, until the player fills it. The hints are read from the save, so a board
// played back after a restart shows the ones bought before it. A finished board's hints are dropped,
// so the same puzzle started again starts without them.
class HintGhostRenderer final : public engine::SceneSingleton<HintGhostRenderer> {
 public:
  static constexpr float kGhostAlpha = 0.45f;

  // The hints of the board being played, in the order bought.
  [[nodiscard]] static std::vector<Hint> Current();
  // Reads the hints again after a purchase and shows them.
  static void Refresh();
  [[nodiscard]] std::size_t ghostCount() const noexcept { return ghosts_.size(); }
  [[nodiscard]] const Pin* Ghost(std::size_t k) const { return ghosts_.at(k).pin; }

 protected:
  void Start() override;

 private:
  struct Shown {
    Hint hint;
    std::int32_t line = -1;
    Pin* pin = nullptr;
  };

  void Sync();
  void Hide();
  void DropStored();

  std::vector<Hint> hints_;
  std::vector<Shown> ghosts_;
  std::int32_t boardVersion_ = -1;
  std::int32_t dropped_ = -1;
};

}  // namespace pinlock
