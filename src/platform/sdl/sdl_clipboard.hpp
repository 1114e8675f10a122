#pragma once

#include "engine/text_share.hpp"

namespace platform {

// The desktop's clipboard, through SDL's video subsystem (which must be running).
class SdlClipboard final : public engine::TextShare {
 public:
  engine::ShareResult Share(const std::string& text) override;
};

}  // namespace platform
