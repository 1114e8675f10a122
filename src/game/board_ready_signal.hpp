#pragma once

#include "engine/component.hpp"

namespace pinlock {

// Logs one line, "board takes touches: level N", the first time a touch on the first offered pin would
// send it into the board: the level is on the board, no line is rising, nothing covers the row. Programs
// that drive the real window wait for this line rather than for a guessed time.
class BoardReadySignal final : public engine::Component {
 public:
  static constexpr const char* kLine = "board takes touches";

 protected:
  void Update() override;

 private:
  [[nodiscard]] static bool BoardTakesTouches();
};

}  // namespace pinlock
