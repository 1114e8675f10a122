#pragma once

#include "engine/component.hpp"

namespace pinlock {

// The phone's back gesture and the Escape key close the open panel through its own way out, the
// how-to-play pages before the settings under them. On the board, and on a level's result panels,
// which have no way out but their choices, they do nothing.
class BackKey final : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace pinlock
