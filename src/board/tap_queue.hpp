#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/scene_singleton.hpp"

namespace pinlock {

class Pin;
class PinTrigger;

// Taps on the offered row that cannot be placed yet (the pin of that kind has just left, or a line
// is rising) wait here in the order they came and are placed as soon as their trigger and the board
// allow, so what the player tapped is what lands. Each shows at once as a dimmed pin in the cell it
// will fill. A tap that cannot be honoured (the line has no free cell left for it, the board is
// finished) gets the refused-tap cue. In hard mode so does a pin that no code agreeing with the
// marks could hold where it would land, with a line that says why.
class TapQueue final : public engine::SceneSingleton<TapQueue> {
 public:
  static constexpr float kGhostAlpha = 0.4f;

  // A tap on `trigger`: placed now when nothing waits and it can be, queued otherwise; false when refused.
  static bool Tap(PinTrigger& trigger);
  // No tap waits (or the scene has no queue).
  [[nodiscard]] static bool IsIdle();
  // The refused-tap cue: sound, buzz, and the shade over the row darkening when it is shown.
  static void Refuse();
  [[nodiscard]] std::size_t size() const noexcept { return m_waiting.size(); }
  // The dimmed pin of the k-th waiting tap.
  [[nodiscard]] const Pin* Ghost(std::size_t k) const { return m_waiting.at(k).ghost; }

 protected:
  void Update() override;

 private:
  struct Waiting {
    PinTrigger* trigger;
    std::weak_ptr<const void> triggerLife;
    std::int32_t id;
    Pin* ghost;  // nullptr when the pool had none to spare
  };

  bool _Tap(PinTrigger& trigger);
  // Hard mode's say on `trigger`'s pin landing after the `waiting` pins: refused (with the cue and
  // its reason) or not.
  static bool RefusedByHardMode(const PinTrigger& trigger, std::span<const std::int32_t> waiting);
  // Places waiting taps from the front while their trigger and the board take them.
  void PlaceDue();
  // Drops every waiting tap and its ghost (a new board).
  void Clear();
  void ReleaseGhost(Pin* ghost);
  [[nodiscard]] static std::int32_t FreeCells();

  std::vector<Waiting> m_waiting;
  std::int32_t m_boardVersion = -1;
};

}  // namespace pinlock
